#include "app/CommandIds.h"
#include "app/WidthLimitSettings.h"
#include "app/WidthLimitsDlg.h"

#include "AppTestSupport.h"
#include "FrameHost.h"

#include "panel/ClassView.h"
#include "panel/ViewTree.h"
#include "render/WidthClassColour.h"
#include "table/GridCtrl.h"
#include "table/OutputWnd.h"
#include "table/PointTable.h"
#include "view/KerfanView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QColor kRed = QColor::fromRgb(kerfan::kBeyondLimitColour);

// What the tree shows of an item: the last class's colour, or no colour of its own.
QColor Marked(const QTreeWidgetItem* item) {
    const QBrush brush = item->foreground(0);
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

QColor WidthCellTint(const CPointTable* table, int nPoint) {
    const QBrush brush = table->model()
                             ->index(CGridCtrl::GridRow(nPoint), kerfan::kPointTableWidthColumn)
                             .data(Qt::BackgroundRole)
                             .value<QBrush>();
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

QString BeyondCount(const CGridCtrl* grid, int nComp) {
    return grid->GetItemText(CGridCtrl::GridRow(nComp), grid->GetColumnCount() - 1);
}

} // namespace

class MainFrame_LimitsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void everyPaneJudgesByTheLimitsAndFollowsAChange();
    void theCommandTakesWhatTheDialogHoldsAndKeepsIt();
    void damagedSettingsFallBackToTheDefaults();
    void theDialogRefusesWhatCannotBeLimits();

private:
    QTemporaryDir m_settingsDir;
    kerfan::test::TempDir m_files;
    QString m_path;
};

void MainFrame_LimitsTest::initTestCase() {
    UseSettingsIn(m_settingsDir);
    // At the default scale, points 10, 20 and 30 px wide are 0.18, 0.37 and 0.55 mm.
    m_path = WriteDat(m_files, "梁.dat",
                      {RawComp("A1", 0, 3), RawComp("A2", 2, 2), RawComp("A3", 1, 1)});
}

void MainFrame_LimitsTest::init() {
    QSettings().clear();
}

void MainFrame_LimitsTest::everyPaneJudgesByTheLimitsAndFollowsAChange() {
    FrameHost host;
    host.frame.OpenFileByPath(m_path);
    const kerfan::WidthLimits limits; // 0.20 and 0.30
    QCOMPARE(host.frame.Doc().WidthSettings(), WidthLimitSettings{});
    const QTreeWidgetItem* a1 = host.frame.ClassView()->Tree()->topLevelItem(0);
    const QTreeWidgetItem* a2 = host.frame.ClassView()->Tree()->topLevelItem(1);
    QCOMPARE(Marked(a1), kRed);
    QCOMPARE(Marked(a1->child(0)), QColor());
    QCOMPARE(Marked(a1->child(1)), kRed);
    QCOMPARE(Marked(a2), QColor()); // "无测宽": nothing judged
    QCOMPARE(Marked(a2->child(1)), QColor());

    const CGridCtrl* grid = host.frame.OutputWnd()->Grid();
    QCOMPARE(grid->GetItemText(1, grid->GetColumnCount() - 1), u"超限测点数"_s);
    QCOMPARE(BeyondCount(grid, 0), u"2"_s);
    QCOMPARE(BeyondCount(grid, 1), u"0"_s);
    QCOMPARE(BeyondCount(grid, 2), u"0"_s);

    const CPointTable* table = host.frame.PointTable();
    QCOMPARE(WidthCellTint(table, 0), kerfan::WidthClassTint(limits, 0));
    QCOMPARE(WidthCellTint(table, 2), kerfan::WidthClassTint(limits, 2));
    QCOMPARE(host.frame.BeyondLimitLabel()->text(), u"超过 0.30 mm：2 个测点"_s);

    // One change reaches every pane.
    WidthLimitSettings wider;
    wider.limits = {{0.2, 0.6}, {0x00FF00, 0x0000FF, 0xFF00FF}};
    host.frame.Doc().SetWidthSettings(wider);
    QCOMPARE(Marked(a1), QColor());
    QCOMPARE(Marked(a1->child(1)), QColor());
    QCOMPARE(BeyondCount(grid, 0), u"0"_s);
    QCOMPARE(WidthCellTint(table, 2), kerfan::WidthClassTint(wider.limits, 1));
    QCOMPARE(host.frame.BeyondLimitLabel()->text(), u"超过 0.60 mm：0 个测点"_s);

    // The status bar follows the current component; the tree follows the document's changes.
    host.frame.Doc().SetWidthSettings({});
    host.frame.Doc().SelectComponent(1);
    QCOMPARE(host.frame.BeyondLimitLabel()->text(), u"超过 0.30 mm：0 个测点"_s);
    host.frame.Doc().SetTestType(1, kerfan::TEST_MONITORING);
    QCOMPARE(Marked(a2), kRed);
    QCOMPARE(Marked(a2->child(1)), kRed);
    QCOMPARE(BeyondCount(grid, 1), u"1"_s);
    QCOMPARE(host.frame.BeyondLimitLabel()->text(), u"超过 0.30 mm：1 个测点"_s);
}

void MainFrame_LimitsTest::theCommandTakesWhatTheDialogHoldsAndKeepsIt() {
    FrameHost host;
    host.frame.OpenFileByPath(m_path);
    QAction* command = host.frame.Action(ID_WIDTH_LIMITS);
    QCOMPARE(command->text(), u"缝宽限值(&L)..."_s);
    bool bSeen = false;
    QTimer::singleShot(0, this, [&bSeen] {
        auto* dialog = qobject_cast<CWidthLimitsDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        bSeen = true;
        dialog->LimitsEdit()->selectAll();
        QTest::keyClicks(dialog->LimitsEdit(), u"0.5"_s);
        dialog->MarkOutputsBox()->setChecked(true);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    command->trigger();
    QVERIFY(bSeen);
    const WidthLimitSettings taken = host.frame.Doc().WidthSettings();
    QCOMPARE(taken.limits.arrLimits, std::vector<double>{0.5});
    QCOMPARE(taken.limits.arrColours, kerfan::DefaultWidthClassColours(2));
    QVERIFY(taken.bMarkOutputs);
    QCOMPARE(host.frame.BeyondLimitLabel()->text(), u"超过 0.50 mm：1 个测点"_s);

    // Kept for the next run.
    FrameHost next;
    QCOMPARE(next.frame.Doc().WidthSettings(), taken);
}

void MainFrame_LimitsTest::damagedSettingsFallBackToTheDefaults() {
    QCOMPARE(LoadWidthLimitSettings(), WidthLimitSettings{});
    const WidthLimitSettings saved{{{0.1, 0.25}, {0x112233, 0x445566, 0x778899}}, true};
    SaveWidthLimitSettings(saved);
    QCOMPARE(LoadWidthLimitSettings(), saved);

    QSettings settings;
    settings.setValue(u"Width Limits/Colours"_s,
                      QStringList{u"#123456"_s, u"nonsense"_s, u"red"_s});
    QCOMPARE(LoadWidthLimitSettings().limits.arrColours,
             (std::vector<std::uint32_t>{0x123456, kerfan::kBetweenLimitsColour, 0xFF0000}));
    settings.setValue(u"Width Limits/Limits"_s, u"0.3, 0.2"_s);
    QCOMPARE(LoadWidthLimitSettings().limits.arrLimits, kerfan::WidthLimits{}.arrLimits);
    settings.setValue(u"Width Limits/Colours"_s, QStringList{u"#123456"_s});
    QCOMPARE(LoadWidthLimitSettings().limits.arrColours, kerfan::DefaultWidthClassColours(3));
}

void MainFrame_LimitsTest::theDialogRefusesWhatCannotBeLimits() {
    std::vector<QColor> asked;
    CWidthLimitsDlg dialog(WidthLimitSettings{}, nullptr,
                           [&asked](QWidget*, const QColor& initial) {
                               asked.push_back(initial);
                               return QColor(Qt::blue);
                           });
    QCOMPARE(dialog.LimitsEdit()->text(), u"0.20, 0.30"_s);
    QVERIFY(dialog.ColourButton(2) && !dialog.ColourButton(3));
    const auto type = [&dialog](const QString& text) {
        dialog.LimitsEdit()->selectAll();
        QTest::keyClicks(dialog.LimitsEdit(), text);
    };
    const std::pair<QString, QString> refused[] = {
        {u"0.3,0.2"_s, u"限值须从小到大排列：0.2 不大于前一个限值"_s},
        {u"0.2,abc"_s, u"“abc”不是数字"_s},
        {u"-0.1"_s, u"限值不能为负数：-0.1"_s},
        {u"0.1,0.2,0.3,0.4,0.5"_s, u"最多 4 个限值"_s},
    };
    for (const auto& [text, refusal] : refused) {
        type(text);
        QCOMPARE(dialog.RefusalLabel()->text(), refusal);
        QVERIFY2(!dialog.OkButton()->isEnabled(), qPrintable(text));
    }

    // Four limits make five classes, in the default colours for five.
    type(u"0.1, 0.2 0.3,0.4"_s);
    QVERIFY(dialog.RefusalLabel()->text().isEmpty());
    QVERIFY(dialog.OkButton()->isEnabled());
    QVERIFY(dialog.ColourButton(4) && !dialog.ColourButton(5));
    QTest::mouseClick(dialog.ColourButton(0), Qt::LeftButton);
    QCOMPARE(asked, std::vector<QColor>{QColor::fromRgb(kerfan::kWithinLimitColour)});
    dialog.MarkOutputsBox()->setChecked(true);

    std::vector<std::uint32_t> colours = kerfan::DefaultWidthClassColours(5);
    colours[0] = 0x0000FF;
    const WidthLimitSettings expected{{{0.1, 0.2, 0.3, 0.4}, colours}, true};
    QCOMPARE(dialog.Settings(), expected);
}

QTEST_MAIN(MainFrame_LimitsTest)
#include "MainFrame_LimitsTest.moc"
