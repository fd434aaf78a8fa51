#include "KerfanView.h"

#include "document/KerfanDoc.h"
#include "geometry/PictureLayout.h"
#include "notify/DocNotifier.h"
#include "render/QtGeometry.h"
#include "render/ThumbnailPainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QPushButton* MakePointButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    QFont font(u"宋体"_s);
    font.setPixelSize(25);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    button->setFont(font);
    button->hide();
    return button;
}

} // namespace

CKerfanView::CKerfanView(CDocNotifier& notifier, kerfan::PictureCache& pictures, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(notifier.Doc()), m_cache(pictures) {
    setFocusPolicy(Qt::StrongFocus);
    // Every pass paints every pixel of the viewport itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_selBackImage = kerfan::LoadSelectionBackImage();
    connect(&m_cache, &kerfan::PictureCache::thumbnailReady, this, [this] {
        if (m_nViewMode == VIEW_THUMBNAILS)
            viewport()->update();
    });
    ConnectScrollBars();
    viewport()->setMouseTracking(true); // the loupe's key shows it beside the pointer

    m_pBtnPrevPoint = MakePointButton(u"↑"_s, viewport());
    m_pBtnNextPoint = MakePointButton(u"↓"_s, viewport());
    connect(m_pBtnPrevPoint, &QPushButton::clicked, this, &CKerfanView::OnPrevPoint);
    connect(m_pBtnNextPoint, &QPushButton::clicked, this, &CKerfanView::OnNextPoint);

    // The keys that step through the file work wherever the focus is inside the view.
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_pBtnPrevPoint),
                            static_cast<QWidget*>(m_pBtnNextPoint)})
        widget->installEventFilter(this);
    connect(&notifier, &CDocNotifier::docChanged, this, &CKerfanView::OnDocChanged);
}

void CKerfanView::SetPointTable(QWidget* table, std::function<bool()> endEdit) {
    m_pPointTable = table;
    m_endPointTableEdit = std::move(endEdit);
    table->setParent(viewport());
    table->setGeometry(QRect(QPoint(0, 0), viewport()->size()));
    table->hide();
    table->installEventFilter(this);
}

void CKerfanView::OnInitialUpdate() {
    FitScrollBarsToPicture();
    ShowPointTable(false);
    emit stateChanged();
}

void CKerfanView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (m_pPointTable)
        m_pPointTable->setGeometry(QRect(QPoint(0, 0), viewport()->size()));
    PlacePointButtons();
    LayOut();
    // Rows change height with the width: the current one stays in view.
    ScrollCurrentThumbnailIntoView();
}

void CKerfanView::PlacePointButtons() {
    const int w = viewport()->width();
    const int h = viewport()->height();
    m_pBtnPrevPoint->setGeometry(kerfan::ToQRect(kerfan::PrevPointButtonRect(w, h)));
    m_pBtnNextPoint->setGeometry(kerfan::ToQRect(kerfan::NextPointButtonRect(w, h)));
}

bool CKerfanView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        HandleKeyPress(watched, *static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyRelease)
        HandleKeyRelease(*static_cast<QKeyEvent*>(event));
    return QAbstractScrollArea::eventFilter(watched, event);
}

int CKerfanView::CurrentPointCount() const {
    return m_doc.PointCount(m_doc.CurComp());
}

bool CKerfanView::EndPointTableEdit() const {
    return !m_endPointTableEdit || m_endPointTableEdit();
}
