#pragma once

#include "output/ReportParticulars.h"

#include <QStringList>

#include <map>
#include <string>

// The entries typed into the report particulars before, newest first, per field key: the
// dialog offers them again. Kept in the program's settings.
using ReportInfoHistory = std::map<std::string, QStringList>;

ReportInfoHistory LoadReportInfoHistory();
// Puts each field set at the front of its list.
void RememberReportInfo(const kerfan::ReportParticulars& particulars);
