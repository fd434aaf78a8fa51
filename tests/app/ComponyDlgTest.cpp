/*
 * Shows the about dialog, checks its title, read-only text and the single picture left of that
 * text, then closes it with a click on its one button.
 */
#include "app/ComponyDlg.h"
#include "model/KerfanVersion.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class ComponyDlgTest : public QObject {
    Q_OBJECT

private slots:
    void aboutBoxShowsProductAndCloses();
};

void ComponyDlgTest::aboutBoxShowsProductAndCloses() {
    CComponyDlg dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), u"关于本软件"_s);
    QVERIFY(dialog.TextBox()->isReadOnly());
    // The adjacent literals join into one string, so the text must open with name and version,
    // then a blank line.
    QVERIFY(dialog.TextBox()->toPlainText().startsWith(u"Kerfan" KERFAN_VERSION "\n\n"_s));
    const auto pictures = dialog.findChildren<QLabel*>();
    QCOMPARE(pictures.size(), 1);
    QVERIFY(!pictures.front()->pixmap().isNull());
    QVERIFY(pictures.front()->geometry().right() < dialog.TextBox()->geometry().left());

    const auto buttons = dialog.findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.front()->text(), u"关闭"_s);
    QTest::mouseClick(buttons.front(), Qt::LeftButton);
    // Accepted tells this close apart from a rejected dialog, which would be hidden as well.
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(ComponyDlgTest)
#include "ComponyDlgTest.moc"
