#pragma once

#include "ReportInfoHistory.h"

#include "output/ReportParticulars.h"

#include <QDialog>

#include <array>

class QComboBox;
class QPushButton;

// "报表信息": the particulars a report carries, one editable field each with the entries typed
// before offered in its list. What is left empty is not printed.
class CReportInfoDlg : public QDialog {
    Q_OBJECT

public:
    CReportInfoDlg(const kerfan::ReportParticulars& particulars, const ReportInfoHistory& history,
                   QWidget* parent = nullptr);

    // What the fields hold, without the blanks around each.
    kerfan::ReportParticulars Particulars() const;

    // The field of kParticularFields[i].
    QComboBox* Field(std::size_t i) const { return m_fields[i]; }
    QPushButton* OkButton() const { return m_pOk; }

private:
    std::array<QComboBox*, kerfan::kParticularFieldCount> m_fields{};
    QPushButton* m_pOk = nullptr;
};
