#pragma once

#include "ReportParticulars.h"

#include "fs/FileReasons.h"

#include <filesystem>
#include <string>

namespace kerfan {

// The particulars of a job live beside its measurement files, so they follow the files.
inline constexpr const char* kReportParticularsFileName = "kerfan-report.json";
std::filesystem::path ReportParticularsPath(const std::filesystem::path& folder);

// Why a particulars file was not taken.
enum class ParticularsProblem {
    None,
    Unreadable, // the system refused: reason
    TooLarge,   // far beyond what the fields could hold
    NotJson,    // not JSON in UTF-8
    NotObject,  // JSON, but not one object
    NotText,    // the value of strKey is not a text
    UnknownKey, // strKey is none of the fields' keys
};

struct ParticularsReading {
    bool bFound = false;           // a file is there
    ReportParticulars particulars; // empty unless taken whole
    ParticularsProblem problem = ParticularsProblem::None;
    std::string strKey;
    FileReason reason;

    bool IsDamaged() const { return problem != ParticularsProblem::None; }
};

// A missing file is no problem: no particulars. A damaged one is taken as none and says why.
ParticularsReading ReadReportParticulars(const std::filesystem::path& file);
std::string ParticularsProblemEnglish(const ParticularsReading& reading);
std::string ParticularsProblemChinese(const ParticularsReading& reading);

// Writes the fields set as one JSON object, atomically. A damaged file in the way is first
// copied aside under a free name ("kerfan-report.damaged.json", then "-1", "-2"…), never lost;
// `setAside` gets that name.
bool WriteReportParticulars(const std::filesystem::path& file, const ReportParticulars& particulars,
                            FileReason& error, std::filesystem::path* setAside = nullptr);

} // namespace kerfan
