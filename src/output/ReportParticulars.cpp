#include "ReportParticulars.h"

#include <algorithm>

namespace kerfan {

const std::array<ParticularField, kParticularFieldCount> kParticularFields{{
    {"project", "工程名称", &ReportParticulars::strProject, false},
    {"location", "检测部位", &ReportParticulars::strLocation, false},
    {"client", "委托单位", &ReportParticulars::strClient, false},
    {"organisation", "检测单位", &ReportParticulars::strOrganisation, false},
    {"reportNumber", "报告编号", &ReportParticulars::strReportNumber, false},
    {"inspectionDate", "检测日期", &ReportParticulars::strInspectionDate, false},
    {"instrument", "仪器型号", &ReportParticulars::strInstrument, false},
    {"instrumentSerial", "仪器编号", &ReportParticulars::strInstrumentSerial, false},
    {"calibrationDate", "校准日期", &ReportParticulars::strCalibrationDate, false},
    {"standard", "检测依据", &ReportParticulars::strStandard, false},
    {"inspector", "检测", &ReportParticulars::strInspector, true},
    {"checker", "校核", &ReportParticulars::strChecker, true},
    {"reviewer", "审核", &ReportParticulars::strReviewer, true},
    {"approver", "批准", &ReportParticulars::strApprover, true},
}};

bool ReportParticulars::IsEmpty() const {
    return std::all_of(
        kParticularFields.begin(), kParticularFields.end(),
        [this](const ParticularField& field) { return (this->*field.member).empty(); });
}

namespace {

// A line break or tab typed into a field would break the line it is printed on.
std::string OnOneLine(std::string value) {
    std::replace_if(
        value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; },
        ' ');
    return value;
}

std::vector<std::string> FieldLines(const ReportParticulars& particulars, bool bSigners) {
    std::vector<std::string> lines;
    for (const ParticularField& field : kParticularFields) {
        const std::string& value = particulars.*field.member;
        if (field.bSigner == bSigners && !value.empty())
            lines.push_back(std::string(field.label) + "：" + OnOneLine(value));
    }
    return lines;
}

} // namespace

std::vector<std::string> TitleBlockLines(const ReportParticulars& particulars) {
    return FieldLines(particulars, false);
}

std::vector<std::string> SignatureLines(const ReportParticulars& particulars) {
    return FieldLines(particulars, true);
}

std::string ReportAuthor(const ReportParticulars& particulars) {
    return particulars.strOrganisation.empty() ? particulars.strInspector
                                               : particulars.strOrganisation;
}

} // namespace kerfan
