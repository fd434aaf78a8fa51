#pragma once

#include "document/PointSteps.h"
#include "geometry/MarkDrag.h"
#include "geometry/PictureFrame.h"
#include "geometry/ThumbnailLayout.h"
#include "model/ImageInfo.h"
#include "render/AdjustedPicture.h"
#include "render/PictureCache.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

namespace kerfan {
class CKerfanDoc;
struct DocChangeInfo;
} // namespace kerfan
class CDocNotifier;
class QKeyEvent;
class QPushButton;

// What the view shows of the current component.
enum ViewMode { VIEW_SINGLE, VIEW_THUMBNAILS, VIEW_TABLE };

// What moved the picture since the last layout.
enum ScrollStep { SCROLL_NONE, SCROLL_HORIZONTAL, SCROLL_VERTICAL, SCROLL_BOTH };

// The main view: shows the current point of the loaded data as a single picture, as thumbnails
// or, in table mode, the point table the frame hands it. It follows the document's changes; the
// user's selections and mark moves go to the document. Whatever changes what is shown (size,
// zoom, mode, scrolling, a drag, the document) runs the layout step; painting only draws what
// it laid out. Its duties are spread over KerfanView_*.cpp by concern.
class CKerfanView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The pictures are decoded by a cache that others (printing, export) share.
    CKerfanView(CDocNotifier& notifier, kerfan::PictureCache& pictures, QWidget* parent = nullptr);

    // The table shown over the whole view in table mode. endEdit ends an edit open in it as
    // Enter would, false when it was refused: a point step waits for it.
    void SetPointTable(QWidget* table, std::function<bool()> endEdit);
    // Resets the scroll sizes and hides the point table, as after a new document.
    void OnInitialUpdate();
    // How the pictures are shown, on this screen only; repaints.
    void SetPictureAdjustment(const kerfan::PictureAdjustment& adjustment);
    const kerfan::PictureAdjustment& Adjustment() const { return m_adjustment; }

    // Display modes and zoom (KerfanView_Modes.cpp).
    void OnViewSingle();
    void OnViewThumbnails();
    void OnViewTable();
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomDefault();
    bool IsPointTableShown() const;
    bool CanZoom() const;
    ViewMode Mode() const { return m_nViewMode; }
    int Zoom() const { return m_nZoom; }           // single picture: -2 ... 5
    int ThumbZoom() const { return m_nThumbZoom; } // thumbnails: -5 ... 4, giving 5 - level columns

    // Selection (KerfanView_Selection.cpp).
    void OnPrevPoint();
    void OnNextPoint();

    // Precise placing of the marks (KerfanView_Nudge.cpp, KerfanView_Magnifier.cpp): the mark
    // the nudge keys move, which Tab switches, and whether the loupe shows.
    kerfan::CaliperMark NudgedMark() const { return m_nudgeMark; }
    bool IsMagnifierShown() const;
    // Where the loupe lies on the viewport and the picture pixel at its crosshair.
    QRect MagnifierRect() const;
    QPoint MagnifiedTip() const;

    // What the last layout made of the viewport: where the picture or the thumbnail grid lies
    // (scrolling moves it) and the single picture's parts.
    QRect PictureRect() const { return m_rcPicture; }
    const kerfan::PictureFrame& Frame() const { return m_frame; }
    // The caliper mark a left button holds, if any, and whether it pans the picture instead.
    std::optional<kerfan::CaliperMark> DraggedMark() const;
    bool IsPanning() const { return m_ptPanLast.x() >= 0; }

    QPushButton* PrevPointButton() const { return m_pBtnPrevPoint; }
    QPushButton* NextPointButton() const { return m_pBtnNextPoint; }

signals:
    // The current component or point, the mode or the zoom changed: command states may differ.
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The layout step (KerfanView_Layout.cpp): places the picture or the thumbnail grid, the
    // marks and the scroll ranges for the present state, then asks for a paint.
    void LayOut();
    void LayOutSingle(const kerfan::IMAGEINFO& point);
    void LayOutThumbnails(const kerfan::IMAGEINFO& point);
    // The size the layout gives the point's picture.
    kerfan::GSize PictureSize(const kerfan::IMAGEINFO& point);
    // The scroll ranges and positions from where the picture lies, without moving it.
    void FitScrollBarsToPicture();
    // The next layout starts from scratch: after a mode switch.
    void StartLayoutAfresh();

    // Drawing (KerfanView_Paint.cpp, KerfanView_Thumbnails.cpp).
    void DrawSingle(QPainter& painter, const kerfan::IMAGEINFO& point);
    void DrawThumbnailGrid(QPainter& painter);
    // The current point's suggested marks, when a suggestion shows (KerfanView_Suggestion.cpp).
    void DrawSuggestion(QPainter& painter, const kerfan::IMAGEINFO& point);
    const kerfan::IMAGEINFO* ShownPoint() const;

    // Caliper marks and panning (KerfanView_Marks.cpp).
    void CommitMarkMove(const kerfan::MarkDrag& drag, int nComp, int nPoint);
    // A held mark starts again from where the shown point has it: after the document changed.
    void RestartDragAtPoint();
    double DragWidth(const kerfan::IMAGEINFO& point) const;
    void PanBy(QPoint pt);
    // The point whose thumbnail picture lies at pt becomes current: its index, or -1.
    int ThumbnailHit(QPoint pt);
    // Stepping, or entering thumbnail mode, brings the current thumbnail's row into view.
    void ScrollCurrentThumbnailIntoView();

    // Keys (KerfanView_Keys.cpp): true when the view took the key.
    bool HandleKeyPress(QObject* watched, const QKeyEvent& event);
    void HandleKeyRelease(const QKeyEvent& event);
    void StepTo(kerfan::PointStep step);
    // Nudges (KerfanView_Nudge.cpp): the nudged mark moves by whole picture pixels; nudges in
    // one burst, while the modifier stays held, are one undo step.
    bool NudgeMark(QPoint step);
    void SwitchNudgedMark();
    void EndNudgeBurst() { m_bNudgeBurst = false; }
    // Drawn on the screen only (KerfanView_Magnifier.cpp): the measured line, the nudged mark's
    // ring and the loupe.
    void DrawPlacementAids(QPainter& painter, const kerfan::IMAGEINFO& point);
    // The shown point's picture as the adjustment shows it.
    QImage ShownPicture(const kerfan::IMAGEINFO& point);
    void ToggleMagnifier();

    void PlacePointButtons();
    void ShowPointButtons(bool bShow);
    void ShowPointTable(bool bShow);
    // The shown point becomes the selection at point level: what the view shows is what the
    // edits work on.
    void SelectShownPoint();
    void SetZoom(int nZoom);
    void SetThumbZoom(int nThumbZoom);
    void SetScrollSizes(QSize size);
    void ConnectScrollBars();
    void FollowHorizontalScroll();
    void FollowVerticalScroll();
    void OnDocChanged(const kerfan::DocChangeInfo& change);
    int CurrentPointCount() const;
    bool EndPointTableEdit() const;

    kerfan::CKerfanDoc& m_doc;
    kerfan::PictureCache& m_cache;
    QWidget* m_pPointTable = nullptr;
    std::function<bool()> m_endPointTableEdit;
    QImage m_selBackImage; // drawn behind the current thumbnail
    kerfan::PictureAdjustment m_adjustment;
    kerfan::AdjustedPictureMemo m_adjustedPicture; // the single picture as last shown
    QPushButton* m_pBtnPrevPoint = nullptr;
    QPushButton* m_pBtnNextPoint = nullptr;

    ViewMode m_nViewMode = VIEW_SINGLE;
    int m_nZoom = 0;
    int m_nThumbZoom = 0;
    QRect m_rcPicture; // where the picture or the thumbnail grid lies; scrolling moves it
    ScrollStep m_nScrollStep = SCROLL_NONE;
    int m_nLastHScrollPos = -1;
    int m_nLastVScrollPos = -1;
    kerfan::PictureFrame m_frame;       // the single picture's layout on the screen
    kerfan::ThumbnailGrid m_thumbnails; // the thumbnail grid's layout on the screen
    std::optional<kerfan::MarkDrag> m_drag;
    QPoint m_ptDragLast{-1, -1}; // the pointer, while a mark is dragged
    QPoint m_ptPanLast{-1, -1};  // the pointer, while the picture is panned
    QPoint m_ptPointer{-1, -1};  // the pointer over the viewport, for the loupe
    kerfan::CaliperMark m_nudgeMark = kerfan::CaliperMark::First;
    bool m_bNudgeBurst = false;
    bool m_bNudging = false;      // a nudge of ours is being applied
    bool m_bMagnifierKey = false; // the loupe was asked for by its key
};
