#pragma once

#include <array>
#include <string>
#include <vector>

namespace kerfan {

// What a professional inspection report carries besides the measurements: the job, the
// instrument and the people who sign. UTF-8; an empty field is not set and never printed.
struct ReportParticulars {
    std::string strProject;
    std::string strLocation;
    std::string strClient;
    std::string strOrganisation;
    std::string strReportNumber;
    std::string strInspectionDate;
    std::string strInstrument;
    std::string strInstrumentSerial;
    std::string strCalibrationDate;
    std::string strStandard;
    std::string strInspector;
    std::string strChecker;
    std::string strReviewer;
    std::string strApprover;

    bool IsEmpty() const;
    friend bool operator==(const ReportParticulars&, const ReportParticulars&) = default;
};

// One field: its key in the particulars file and kerfan-cli's file, its label on paper and in
// the dialog. The signers come last.
struct ParticularField {
    const char* key;
    const char* label;
    std::string ReportParticulars::*member;
    bool bSigner;
};
inline constexpr std::size_t kParticularFieldCount = 14;
extern const std::array<ParticularField, kParticularFieldCount> kParticularFields;

// "工程名称：…" for each field set that is not a signer's, in the fields' order.
std::vector<std::string> TitleBlockLines(const ReportParticulars& particulars);
// "检测：…" for each signer named; each line goes on with a place to sign and to date.
std::vector<std::string> SignatureLines(const ReportParticulars& particulars);
inline constexpr const char* kSignatureSpace = "签名：________________";
inline constexpr const char* kSignatureDateSpace = "日期：________________";
// Who the report is by, for a document's author: the organisation, else the inspector.
std::string ReportAuthor(const ReportParticulars& particulars);

} // namespace kerfan
