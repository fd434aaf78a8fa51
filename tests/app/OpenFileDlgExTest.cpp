#include "app/OpenFileDlgEx.h"

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QSizeGrip>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

class OpenFileDlgExTest : public QObject {
    Q_OBJECT

private slots:
    void columnsAreNotCutAtTheStart();
    void appendBoxUnderTheFileList();
};

void OpenFileDlgExTest::columnsAreNotCutAtTheStart() {
    COpenFileDlgEx dialog(u"dat文件(*.dat)"_s);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = dialog.findChild<QTreeView*>(u"treeView"_s);
    QVERIFY(list);
    const QHeaderView* header = list->header();
    int needed = 0;
    for (int col = 0; col < header->count(); ++col) {
        if (!header->isSectionHidden(col))
            needed += header->sectionSizeHint(col);
    }
    QVERIFY2(needed <= list->viewport()->width(),
             qPrintable(u"%1 > %2"_s.arg(needed).arg(list->viewport()->width())));
}

void OpenFileDlgExTest::appendBoxUnderTheFileList() {
    COpenFileDlgEx dialog(u"dat文件(*.dat)"_s);
    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFiles);
    QCOMPARE(dialog.nameFilters(), (QStringList{u"dat文件(*.dat)"_s}));
    QCOMPARE(dialog.AppendBox()->text(), u"以追加形式打开"_s);
    QVERIFY(!dialog.m_bAppend);

    dialog.resize(600, 400);
    dialog.show();
    QFrame* line = nullptr;
    for (QFrame* frame : dialog.findChildren<QFrame*>()) {
        if (frame->frameShape() == QFrame::HLine)
            line = frame;
    }
    QVERIFY(line);
    // The line lies between all of Qt's dialog and the box, and widens with the dialog.
    QVERIFY(line->geometry().bottom() <= dialog.AppendBox()->geometry().top());
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != line && child != dialog.AppendBox() && child->isVisible() &&
            !qobject_cast<QSizeGrip*>(child))
            QVERIFY2(child->geometry().bottom() <= line->geometry().top(),
                     child->metaObject()->className());
    }
    const int width = line->width();
    dialog.resize(800, 400);
    QTRY_COMPARE(line->width(), width + 200);

    QTest::mouseClick(dialog.AppendBox(), Qt::LeftButton);
    QVERIFY(dialog.m_bAppend);
    QTest::mouseClick(dialog.AppendBox(), Qt::LeftButton);
    QVERIFY(!dialog.m_bAppend);
}

QTEST_MAIN(OpenFileDlgExTest)
#include "OpenFileDlgExTest.moc"
