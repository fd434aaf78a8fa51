#pragma once

#include "geometry/PictureFrame.h"
#include "geometry/ThumbnailLayout.h"
#include "model/ImageInfo.h"
#include "model/WidthLimits.h"
#include "render/PictureCache.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>

namespace kerfan {
class CKerfanDoc;
struct DocChangeInfo;
} // namespace kerfan
class CDocNotifier;
class CPointTable;
class QPushButton;

// What the view shows of the current component.
enum ViewMode { VIEW_SINGLE, VIEW_THUMBNAILS, VIEW_TABLE };

// What moved the picture since the last pass.
enum ScrollStep { SCROLL_NONE, SCROLL_HORIZONTAL, SCROLL_VERTICAL, SCROLL_BOTH };

// The main view: shows the current point of the loaded data as a single picture, as thumbnails
// or as the point table. It follows the document's changes; the user's selections and mark moves
// go to the document. Its duties are spread over KerfanView_*.cpp by concern.
class CKerfanView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The pictures are decoded by a cache that others (printing, export) share.
    CKerfanView(CDocNotifier& notifier, kerfan::PictureCache& pictures, QWidget* parent = nullptr);

    // Resets the scroll sizes and hides the point table, as after a new document.
    void OnInitialUpdate();
    void RedrawNow();
    // The limits the widths are judged by, here and in the point table; repaints both.
    void SetWidthLimits(const kerfan::WidthLimits& limits);

    // Display modes and zoom (KerfanView_Modes.cpp).
    void OnViewSingle();
    void OnViewThumbnails();
    void OnViewTable();
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomDefault();
    bool IsPointTableShown() const;
    bool CanZoom() const;

    // Selection (KerfanView_Selection.cpp).
    void OnPrevPoint();
    void OnNextPoint();
    void ShowPointButtons(bool bShow);

    // Scrolling (KerfanView_Scroll.cpp). The picture's layout sets the scroll range to its size.
    void SetScrollSizes(QSize size);

    CPointTable* PointGrid() const { return m_pPointGrid; }
    QPushButton* PrevPointButton() const { return m_pBtnPrevPoint; }
    QPushButton* NextPointButton() const { return m_pBtnNextPoint; }

    ViewMode m_nViewMode = VIEW_SINGLE;
    int m_nZoom = 0;      // single picture: -2 ... 5
    int m_nThumbZoom = 0; // thumbnails: -5 ... 4, giving 5 - level columns
    QRect m_rcPicture;    // where the picture or the thumbnail grid lies; scrolling moves it
    ScrollStep m_nScrollStep = SCROLL_NONE;
    int m_nLastHScrollPos = -1;
    int m_nLastVScrollPos = -1;
    // The layout and the marks' screen positions are current. Whatever changes the layout (point,
    // zoom, mode, size, a scroll step) clears it; a pass while it is set draws what is laid out.
    bool m_bMarksPlaced = false;
    bool m_bMarksMoved = false;                    // a mark was dragged and not yet written back
    std::optional<kerfan::CaliperMark> m_dragMark; // the grabbed mark
    QPoint m_ptDragLast{-1, -1};
    QPoint m_ptPanLast{-1, -1};
    int m_nThumbCount = 0;
    kerfan::PictureFrame m_frame; // the single picture's layout on the screen

    // Caliper marks (KerfanView_Marks.cpp).
    void CommitMarkMove(kerfan::CaliperMark which, int nComp, int nPoint);
    double DragWidth() const;

signals:
    // The current component or point, the mode or the zoom changed: command states may differ.
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Drawing (KerfanView_Paint.cpp, KerfanView_Thumbnails.cpp).
    void DrawSingle(QPainter& painter);
    void DrawThumbnailGrid(QPainter& painter);
    // The scroll ranges and positions from where the picture lies, without moving it.
    void FitScrollBarsToPicture();
    // The next pass lays the picture or the grid out from scratch: after a mode switch.
    void StartLayoutAfresh();
    const kerfan::IMAGEINFO* ShownPoint() const;
    void PanBy(QPoint pt);
    // Picture position of a dragged mark from the marks' screen positions now.
    kerfan::GPoint DraggedPicturePosition(const kerfan::IMAGEINFO& point,
                                          kerfan::CaliperMark which) const;
    void ThumbnailHit(QPoint pt);

    void PlacePointButtons();
    // The shown point becomes the selection at point level: what the view shows is what the
    // edits work on.
    void SelectShownPoint();
    void SetZoom(int nZoom);
    void SetThumbZoom(int nThumbZoom);
    void ConnectScrollBars();
    void FollowHorizontalScroll();
    void FollowVerticalScroll();
    void OnDocChanged(const kerfan::DocChangeInfo& change);
    int CurrentPointCount() const;

    kerfan::CKerfanDoc& m_doc;
    CPointTable* m_pPointGrid = nullptr;
    kerfan::PictureCache& m_cache;
    QImage m_pSelBackImage; // drawn behind the current thumbnail
    kerfan::WidthLimits m_widthLimits;
    bool m_bPainting = false;
    QPushButton* m_pBtnPrevPoint = nullptr;
    QPushButton* m_pBtnNextPoint = nullptr;
};
