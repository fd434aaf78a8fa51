#include "OpenFileDlgEx.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kInitialWidth = 900;
constexpr int kInitialHeight = 560;

} // namespace

COpenFileDlgEx::COpenFileDlgEx(const QString& filter, QWidget* parent)
    : QFileDialog(parent), m_pAppendBox(new QCheckBox(u"以追加形式打开"_s, this)) {
    // Only Qt's own dialog can take extra controls.
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowTitle(u"打开"_s);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFiles);
    setNameFilter(filter);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    // Qt's dialog lays itself out on a grid; the extra rows go below everything it has.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(separator, row, 0, 1, grid->columnCount());
        grid->addWidget(m_pAppendBox, row + 1, 0, 1, grid->columnCount(), Qt::AlignLeft);
    }
    connect(m_pAppendBox, &QCheckBox::toggled, this, [this](bool checked) { m_bAppend = checked; });

    // Qt's size leaves the list's name, size, type and date columns cut off.
    resize(kInitialWidth, kInitialHeight);
}
