#include "app/CommandIds.h"
#include "app/PreviewPages.h"
#include "app/PrintPreviewDlg.h"
#include "app/ReportDlg.h"

#include "FrameHost.h"

#include "dat/DatReader.h"
#include "panel/ClassView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kNothingChecked = u"请勾选要打印的元素！"_s;

// Answers the modal dialogs as they open, in order; a dialog beyond the answers is rejected.
// Records the class of every dialog that opened.
class ModalAnswers : public QObject {
public:
    using Answer = std::function<void(QWidget*)>;

    explicit ModalAnswers(std::vector<Answer> answers) : m_answers(std::move(answers)) {
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::Poll);
        m_timer.start(10);
    }

    QStringList opened;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last)
            return;
        m_last = modal;
        opened.append(QString::fromLatin1(modal->metaObject()->className()));
        const std::size_t n = static_cast<std::size_t>(opened.size()) - 1;
        if (n < m_answers.size())
            m_answers[n](modal);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    }

    std::vector<Answer> m_answers;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

void Click(QPushButton* (CREPORTDLG::*button)() const, QWidget* dialog) {
    auto* choice = qobject_cast<CREPORTDLG*>(dialog);
    QVERIFY(choice);
    QTest::mouseClick((choice->*button)(), Qt::LeftButton);
}

void Accept(QWidget* dialog) {
    qobject_cast<QDialog*>(dialog)->accept();
}

QString PdfText(const QString& path) {
    QProcess process;
    process.start(u"pdftotext"_s, {path, u"-"_s});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class MainFrame_PrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nothingCheckedShowsTheMessage();
    void reportTypeChoice_data();
    void reportTypeChoice();
    void cancellingThePrintDialogPrintsNothing();
    void previewShowsTheWidthReport();
    void previewClosesWithoutTheSaveQuestion();
    void previewDrawsOnlyThePagesItShows();
    void everyJobStartsWithAllPages();
    void aPdfThatCannotBeWrittenIsNamedAndLeavesNothing();

private:
    QString PrintToFile();

    QTemporaryDir m_settingsDir;
    kerfan::test::TempDir m_files;
    QString m_file;
    std::unique_ptr<FrameHost> m_host;
};

void MainFrame_PrintTest::initTestCase() {
    UseSettingsIn(m_settingsDir);
    m_file = WriteDat(m_files, "A.dat", {RawComp("A1", 0, 3), RawComp("A2", 1, 2)});
}

void MainFrame_PrintTest::init() {
    m_host = std::make_unique<FrameHost>();
    m_host->frame.resize(1200, 800);
    m_host->frame.show();
    m_host->frame.OpenFileByPath(m_file);
    m_host->frame.ClassView()->SetAllChecks(true);
}

void MainFrame_PrintTest::cleanup() {
    m_host.reset();
}

// The printer writes a PDF, so no physical printer is needed.
QString MainFrame_PrintTest::PrintToFile() {
    const QString path = QString::fromStdString(kerfan::PathToUtf8(m_files / "printed.pdf"));
    QFile::remove(path);
    m_host->frame.Printer().setOutputFormat(QPrinter::PdfFormat);
    m_host->frame.Printer().setOutputFileName(path);
    return path;
}

void MainFrame_PrintTest::nothingCheckedShowsTheMessage() {
    CMainFrame& frame = m_host->frame;
    frame.ClassView()->SetAllChecks(false);
    for (const int command : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        m_host->prompter.messages.clear();
        ModalAnswers answers({});
        frame.Action(command)->trigger();
        QCOMPARE(m_host->prompter.MessageTexts(), QStringList{kNothingChecked});
        QVERIFY(m_host->prompter.messages.front().bOwned);
        QCOMPARE(answers.opened, QStringList{});
        QCOMPARE(frame.PrintReportType(), int(kerfan::REPORT_NONE));
    }
}

void MainFrame_PrintTest::reportTypeChoice_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    QTest::newRow("缝宽") << 0 << u"裂缝宽度检测数据报表"_s;
    QTest::newRow("缝深") << 1 << u"裂缝深度检测数据报表"_s;
    QTest::newRow("Esc") << 2 << u"裂缝深度检测数据报表"_s;
}

void MainFrame_PrintTest::reportTypeChoice() {
    QFETCH(int, answer);
    QFETCH(QString, title);
    const QString path = PrintToFile();
    const ModalAnswers::Answer choose[] = {
        [](QWidget* w) { Click(&CREPORTDLG::WidthButton, w); },
        [](QWidget* w) { Click(&CREPORTDLG::DepthButton, w); },
        [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); },
    };
    int reportDuringDialog = -2;
    ModalAnswers answers({choose[answer], [&](QWidget* w) {
                              reportDuringDialog = m_host->frame.PrintReportType();
                              Accept(w);
                          }});
    m_host->frame.Action(ID_FILE_PRINT)->trigger();

    QCOMPARE(answers.opened, (QStringList{u"CREPORTDLG"_s, u"QPrintDialog"_s}));
    QCOMPARE(reportDuringDialog, answer == 0 ? 1 : 0);
    QCOMPARE(m_host->frame.PrintReportType(), int(kerfan::REPORT_NONE));
    const QString text = PdfText(path);
    QVERIFY2(text.contains(title), qPrintable(text));
    QVERIFY(text.contains(u"构件：A2"_s));
}

void MainFrame_PrintTest::cancellingThePrintDialogPrintsNothing() {
    const QString path = PrintToFile();
    ModalAnswers answers({[](QWidget* w) { Click(&CREPORTDLG::WidthButton, w); },
                          [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }});
    m_host->frame.Action(ID_FILE_PRINT)->trigger();
    QCOMPARE(answers.opened, (QStringList{u"CREPORTDLG"_s, u"QPrintDialog"_s}));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(m_host->frame.PrintReportType(), int(kerfan::REPORT_NONE));
}

void MainFrame_PrintTest::previewShowsTheWidthReport() {
    CMainFrame& frame = m_host->frame;
    bool bPreviewFlag = false;
    int report = -2;
    int pages = 0;
    QString title;
    bool bMaximized = false;
    ModalAnswers answers({[&](QWidget* w) {
        bPreviewFlag = frame.InPrintPreview();
        report = frame.PrintReportType();
        pages = qobject_cast<CPrintPreviewDlg*>(w)->Pages().PageCount();
        title = w->windowTitle();
        bMaximized = w->windowState().testFlag(Qt::WindowMaximized);
        qobject_cast<QDialog*>(w)->reject();
    }});
    frame.Action(ID_FILE_PRINT_PREVIEW)->trigger();
    QCOMPARE(answers.opened, QStringList{u"CPrintPreviewDlg"_s});
    // Its print button prints what it shows: the title says which report.
    QVERIFY2(title.contains(u"裂缝宽度检测数据报表"_s), qPrintable(title));
    QVERIFY(bMaximized);
    QVERIFY(bPreviewFlag);
    QCOMPARE(report, int(kerfan::REPORT_WIDTH));
    QVERIFY2(pages >= 2, "a page at least for each component");
    QVERIFY(!frame.InPrintPreview());
    QCOMPARE(frame.PrintReportType(), int(kerfan::REPORT_NONE));
}

void MainFrame_PrintTest::previewClosesWithoutTheSaveQuestion() {
    CMainFrame& frame = m_host->frame;
    QCOMPARE(frame.Doc().RenameComponent(0, "B1"), kerfan::EditRefusal::None);
    bool bClosed = false;
    ModalAnswers answers({[&](QWidget* w) {
        bClosed = frame.close();
        qobject_cast<QDialog*>(w)->reject();
    }});
    frame.Action(ID_FILE_PRINT_PREVIEW)->trigger();
    QCOMPARE(answers.opened, QStringList{u"CPrintPreviewDlg"_s});
    QVERIFY(bClosed);
    QVERIFY(m_host->prompter.questions.empty());
}

// A report of many pages holds the drawings of the pages shown and no others.
void MainFrame_PrintTest::previewDrawsOnlyThePagesItShows() {
    CMainFrame& frame = m_host->frame;
    frame.OpenFileByPath(WriteDat(m_files, "Many.dat", {RawComp("M1", 0, 40)}));
    frame.ClassView()->SetAllChecks(true);
    struct Step {
        const char* what;
        std::function<void(CPrintPreviewDlg&)> command;
        std::vector<int> drawn; // negative: counted from the last page
    };
    const auto trigger = [](const char* name) {
        return [name](CPrintPreviewDlg& dialog) { dialog.Command(name)->trigger(); };
    };
    const Step steps[] = {
        {"opened", [](CPrintPreviewDlg&) {}, {1}},
        {"next page", trigger("next"), {2}},
        {"two pages", trigger("two"), {2, 3}},
        {"next two", trigger("next"), {4, 5}},
        {"End", [](CPrintPreviewDlg& d) { QTest::keyClick(&d.Pages(), Qt::Key_End); }, {-1, 0}},
        {"zoomed in", trigger("zoomIn"), {-1, 0}},
        {"one page", trigger("two"), {-1}},
        {"Home", [](CPrintPreviewDlg& d) { QTest::keyClick(&d.Pages(), Qt::Key_Home); }, {1}},
    };
    int pageCount = 0;
    QStringList failures;
    ModalAnswers answers({[&](QWidget* w) {
        auto& dialog = *qobject_cast<CPrintPreviewDlg*>(w);
        CPreviewPages& pages = dialog.Pages();
        pageCount = pages.PageCount();
        for (const Step& step : steps) {
            step.command(dialog);
            pages.viewport()->repaint();
            std::vector<int> expected;
            for (const int page : step.drawn)
                expected.push_back(page > 0 ? page : pageCount + page);
            std::vector<int> drawn;
            for (const auto& [page, image] : pages.Drawn())
                drawn.push_back(page);
            if (drawn != expected)
                failures.append(QString::fromLatin1(step.what));
            if (!dialog.PageText().startsWith(
                    u"第 %1 页 / 共 %2 页"_s.arg(expected.front()).arg(pageCount)))
                failures.append(QString::fromLatin1(step.what) + u": "_s + dialog.PageText());
        }
        if (pages.verticalScrollBar()->maximum() == 0 || !dialog.Command("zoomOut")->isEnabled())
            failures.append(u"zoomed in, the page scrolls"_s);
        dialog.reject();
    }});
    frame.Action(ID_FILE_PRINT_PREVIEW)->trigger();
    QCOMPARE(answers.opened, QStringList{u"CPrintPreviewDlg"_s});
    QVERIFY2(pageCount >= 8, "forty points make many pages");
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u", "_s)));
}

void MainFrame_PrintTest::everyJobStartsWithAllPages() {
    PrintToFile();
    QPrinter& printer = m_host->frame.Printer();
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    QPrinter::PrintRange range = QPrinter::PageRange;
    int from = -1;
    ModalAnswers answers({[](QWidget* w) { Click(&CREPORTDLG::WidthButton, w); },
                          [&](QWidget* w) {
                              range = printer.printRange();
                              from = printer.fromPage();
                              qobject_cast<QDialog*>(w)->reject();
                          }});
    m_host->frame.Action(ID_FILE_PRINT)->trigger();
    QCOMPARE(answers.opened, (QStringList{u"CREPORTDLG"_s, u"QPrintDialog"_s}));
    QCOMPARE(range, QPrinter::AllPages);
    QCOMPARE(from, 0);
}

void MainFrame_PrintTest::aPdfThatCannotBeWrittenIsNamedAndLeavesNothing() {
    struct Case {
        QString path;
        QString reason;
    };
    const QString folder = QString::fromStdString(kerfan::PathToUtf8(m_files.Path()));
    const QString readOnly = folder + u"/read-only.pdf"_s;
    QFile::remove(readOnly);
    kerfan::test::WriteBytes(m_files / "read-only.pdf", "kept");
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    const Case cases[] = {
        {folder + u"/missing/r.pdf"_s, u"文件夹不存在"_s},
        {readOnly, u"是只读文件"_s},
        {folder + u"/A.dat"_s, u"测量文件"_s},
    };
    for (const Case& c : cases) {
        m_host->prompter.messages.clear();
        m_host->frame.Printer().setOutputFormat(QPrinter::PdfFormat);
        m_host->frame.Printer().setOutputFileName(c.path);
        ModalAnswers answers({[](QWidget* w) { Click(&CREPORTDLG::WidthButton, w); }, Accept});
        m_host->frame.Action(ID_FILE_PRINT)->trigger();
        QCOMPARE(m_host->prompter.messages.size(), std::size_t{1});
        const QString text = m_host->prompter.messages[0].text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(c.path)), qPrintable(text));
        QVERIFY2(text.contains(c.reason), qPrintable(text));
    }
    QVERIFY(!QFile::exists(folder + u"/missing"_s));
    QCOMPARE(kerfan::test::ReadBytes(m_files / "read-only.pdf"), std::string("kept"));
    QVERIFY(kerfan::ReadDatPath(kerfan::PathToUtf8(m_files / "A.dat")).Ok());
}

QTEST_MAIN(MainFrame_PrintTest)
#include "MainFrame_PrintTest.moc"
