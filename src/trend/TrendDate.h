#pragma once

#include <optional>
#include <string_view>

namespace kerfan {

// A date-time text of the form "2024-05-02 09:30:00" as days since 1970-01-01, the time of day
// as the fraction. nullopt for a text that names no real moment ("0000-00-00 00:00:00", a 31st
// of February, anything else).
std::optional<double> DayNumber(std::string_view dateTime);

} // namespace kerfan
