#pragma once

#include "output/PrintJob.h"

#include <QDialog>

#include <functional>
#include <memory>

class CPreviewPages;
class QAction;
class QLabel;
class QPrinter;

// The print preview: the job's pages drawn as they are shown, with a toolbar to print, turn
// the pages, show one or two, zoom, change the page setup and close. Its print button prints the
// job it shows.
class CPrintPreviewDlg : public QDialog {
    Q_OBJECT

public:
    // The job laid out for a printer; asked again when the page setup changes.
    using JobMaker = std::function<std::unique_ptr<kerfan::PrintJob>(const QPrinter&)>;
    // Prints what is shown; false when the user cancelled.
    using Printing = std::function<bool()>;

    CPrintPreviewDlg(QPrinter& printer, JobMaker makeJob, Printing print,
                     QWidget* parent = nullptr);

    CPreviewPages& Pages() const { return *m_pPages; }
    // The toolbar's commands, for the tests: "print", "next", "previous", "two", "zoomIn",
    // "zoomOut", "pageSetup", "close".
    QAction* Command(const char* name) const;
    QString PageText() const;

private:
    void LayOutJob();
    void FollowPages();

    QPrinter& m_printer;
    JobMaker m_makeJob;
    CPreviewPages* m_pPages;
    QLabel* m_pPageLabel;
};
