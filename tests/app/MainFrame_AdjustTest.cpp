/*
 * Runs the picture adjustment dialog, the automatic levels command and the reset command on a real
 * frame, and judges them by the grey values the view draws. A first measurement of the untouched
 * picture is the yardstick: each later sum must be brighter, or exactly equal once the adjustment
 * is neutral again. The dialog is worked from a callback queued before its command is triggered.
 * The application settings are shared by the frames made here, so a second frame built while the
 * first still exists shows what was kept.
 */
#include "app/CommandIds.h"
#include "app/PictureAdjustDlg.h"

#include "AppTestSupport.h"
#include "FrameHost.h"

#include "view/KerfanView.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class MainFrame_AdjustTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseSettingsIn(m_settingsDir); }
    // An adjustment left in the settings would spoil the plain measurement that the later sums are
    // compared with.
    void init() { QSettings().clear(); }

    void theScreenFollowsTheAdjustmentAndKeepsIt();

private:
    // Runs the adjustment command; `drive` works the dialog and closes it.
    void Adjust(CMainFrame& frame, const std::function<void(CPictureAdjustDlg&)>& drive);
    static int Brightness(CMainFrame& frame);

    QTemporaryDir m_settingsDir;
};

void MainFrame_AdjustTest::Adjust(CMainFrame& frame,
                                  const std::function<void(CPictureAdjustDlg&)>& drive) {
    // A QVERIFY that fails inside the callback leaves only the callback, so this flag tells the
    // outer function whether the dialog was reached.
    bool bSeen = false;
    // Queued before the trigger, because trigger() does not return while the modal dialog is open;
    // the dialog's own event loop runs the callback. For the same reason `drive` has to close the
    // dialog.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<CPictureAdjustDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        bSeen = true;
        drive(*dialog);
    });
    frame.Action(ID_PICTURE_ADJUST)->trigger();
    QVERIFY(bSeen);
}

// The sum of the view's pixels in the middle of the picture.
int MainFrame_AdjustTest::Brightness(CMainFrame& frame) {
    const QImage shown = frame.View()->viewport()->grab().toImage();
    const QRect middle = frame.View()->PictureRect().intersected(shown.rect());
    // The square is 40 by 40 pixels, so the sum is at most 1600 * 255 = 408000 and fits an int.
    int sum = 0;
    for (int y = middle.center().y() - 20; y < middle.center().y() + 20; ++y)
        for (int x = middle.center().x() - 20; x < middle.center().x() + 20; ++x)
            sum += qGray(shown.pixel(x, y));
    return sum;
}

void MainFrame_AdjustTest::theScreenFollowsTheAdjustmentAndKeepsIt() {
    FrameHost host;
    CMainFrame& frame = host.frame;
    frame.resize(1200, 900);
    frame.show();
    frame.OpenFileByPath(QStringLiteral(KERFAN_SAMPLE_FILE));
    const int plain = Brightness(frame);
    QLabel* label = frame.AdjustmentLabel();
    QVERIFY(label->isHidden());
    QVERIFY(!frame.Action(ID_ADJUST_RESET)->isEnabled());

    // Each move shows at once; Cancel puts back what was shown.
    Adjust(frame, [&](CPictureAdjustDlg& dialog) {
        QTest::keyClick(dialog.BrightnessSlider(), Qt::Key_PageUp);
        // One page step of the slider is 10, and the view has it while the dialog is still open.
        QCOMPARE(frame.View()->Adjustment().nBrightness, 10);
        QVERIFY(Brightness(frame) > plain);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    QVERIFY(frame.View()->Adjustment().IsNeutral());
    QCOMPARE(Brightness(frame), plain);

    Adjust(frame, [&](CPictureAdjustDlg& dialog) {
        QTest::keyClick(dialog.BrightnessSlider(), Qt::Key_PageUp);
        QTest::keyClick(dialog.GammaSlider(), Qt::Key_PageUp);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    frame.Action(ID_AUTO_LEVELS)->trigger();
    QVERIFY(frame.Action(ID_AUTO_LEVELS)->isChecked());
    QVERIFY(Brightness(frame) > plain);
    QVERIFY(label->isVisibleTo(&frame));
    QCOMPARE(label->text(), u"画面调整: 亮度+10 伽马1.10 自动色阶"_s);
    // Nothing of it is an edit of the file.
    QVERIFY(!frame.Doc().IsModified());

    // Kept for the next run; one command puts everything back.
    FrameHost next;
    // The second frame was built after the changes and opens no file, so its adjustment can come
    // only from what the first frame stored.
    QCOMPARE(next.frame.Adjustment(), frame.Adjustment());
    QVERIFY(frame.Action(ID_ADJUST_RESET)->isEnabled());
    frame.Action(ID_ADJUST_RESET)->trigger();
    QVERIFY(frame.Adjustment().IsNeutral());
    QVERIFY(label->isHidden());
    // Equal to the pixel sum, not just close: a neutral adjustment must leave no trace of the
    // earlier one.
    QCOMPARE(Brightness(frame), plain);
    QVERIFY(!frame.Action(ID_AUTO_LEVELS)->isChecked());
}

QTEST_MAIN(MainFrame_AdjustTest)
#include "MainFrame_AdjustTest.moc"
