#include "app/OpenFileDlgEx.h"

#include <QCheckBox>
#include <QFrame>
#include <QSizeGrip>
#include <QTest>

using namespace Qt::StringLiterals;

class OpenFileDlgExTest : public QObject {
    Q_OBJECT

private slots:
    void appendBoxUnderTheFileList();
};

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
