#pragma once

#include "output/ReportParticularsFile.h"

#include <QString>

#include <filesystem>
#include <optional>

class CPrompter;
class QWidget;

// "报表信息文件 … 已损坏，未采用：…"
QString DamagedParticularsText(const std::filesystem::path& file,
                               const kerfan::ParticularsReading& reading);

// The particulars an output carries from `file`: none when none are set or there is no file;
// none either when it is damaged, and then the user is told which and why.
std::optional<kerfan::ReportParticulars> ParticularsForOutput(const std::filesystem::path& file,
                                                              CPrompter& prompter, QWidget* owner,
                                                              const QString& caption);
