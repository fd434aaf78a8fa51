#include "app/SetSavepicDialog.h"

#include "AppTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QPushButton* Button(QDialog& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QCheckBox* Box(QDialog& dialog, const QString& text) {
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

} // namespace

class SetSavepicDialogTest : public QObject {
    Q_OBJECT

private slots:
    void opensEmptyWithItsTexts();
    void okNeedsAnExistingFolder();
    void browseFillsThePathAndOkHandsOverTheBoxes();
};

void SetSavepicDialogTest::opensEmptyWithItsTexts() {
    CTestPrompter prompter;
    CSetSavepicDialog dialog(prompter);
    QCOMPARE(dialog.windowTitle(), u"图片保存设置"_s);
    QVERIFY(dialog.PathEdit()->text().isEmpty());
    QCOMPARE(dialog.findChild<QGroupBox*>()->title(), u"图像内容"_s);
    for (const QString& text : {u"包含卡标"_s, u"包含标尺"_s, u"包含宽度"_s}) {
        QVERIFY2(Box(dialog, text), qPrintable(text));
        QVERIFY(!Box(dialog, text)->isChecked());
    }
    QVERIFY(Button(dialog, u"确定"_s)->isDefault());
    QVERIFY(Button(dialog, u"取消"_s));
    QVERIFY(Button(dialog, u"浏览"_s));
}

void SetSavepicDialogTest::okNeedsAnExistingFolder() {
    kerfan::test::TempDir dir;
    kerfan::test::WriteBytes(dir / "file", "x");
    const QString refused[] = {QString(), QString::fromStdString((dir / "missing").string()),
                               QString::fromStdString((dir / "file").string())};
    for (const QString& path : refused) {
        CTestPrompter prompter;
        CSetSavepicDialog dialog(prompter);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.PathEdit()->setText(path);
        Button(dialog, u"取消"_s)->setFocus();
        QTest::mouseClick(Button(dialog, u"确定"_s), Qt::LeftButton);
        QCOMPARE(prompter.MessageTexts(), QStringList{u"请选择保存路径！"_s});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(QApplication::focusWidget(), dialog.PathEdit());
    }
}

void SetSavepicDialogTest::browseFillsThePathAndOkHandsOverTheBoxes() {
    kerfan::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    CTestPrompter prompter;
    QStringList titles;
    QString answer; // first the chooser is cancelled
    CSetSavepicDialog dialog(prompter, nullptr, [&](QWidget* owner, const QString& title) {
        titles.append(title);
        return owner ? answer : u"no owner"_s;
    });
    dialog.show();
    dialog.PathEdit()->setText(u"typed"_s);
    QTest::mouseClick(Button(dialog, u"浏览"_s), Qt::LeftButton);
    QCOMPARE(dialog.PathEdit()->text(), u"typed"_s);
    answer = folder;
    QTest::mouseClick(Button(dialog, u"浏览"_s), Qt::LeftButton);
    QCOMPARE(titles, (QStringList{u"选择存放图片的位置： "_s, u"选择存放图片的位置： "_s}));
    QCOMPARE(dialog.PathEdit()->text(), folder);

    QTest::mouseClick(Box(dialog, u"包含卡标"_s), Qt::LeftButton);
    QTest::mouseClick(Box(dialog, u"包含宽度"_s), Qt::LeftButton);
    QTest::mouseClick(Button(dialog, u"确定"_s), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(prompter.messages.empty());
    QCOMPARE(dialog.Settings().strSavePicPath, folder);
    QVERIFY(dialog.Settings().overlays == (kerfan::PointBitmapOverlays{true, false, true}));
}

QTEST_MAIN(SetSavepicDialogTest)
#include "SetSavepicDialogTest.moc"
