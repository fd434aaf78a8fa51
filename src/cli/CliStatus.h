#pragma once

#include <string>
#include <string_view>

namespace kerfan::cli {

// The exit statuses scripts rely on.
enum ExitStatus : int {
    kExitOk = 0,
    kExitOutput = 1, // an output could not be written
    kExitUsage = 2,
    kExitInput = 3, // an input is missing or not a measurement file
};

// One line on stderr: "kerfan-cli: <subject>: <reason>".
void PrintFailure(std::string_view subject, std::string_view reason);

// A component name for a message: quoted, control characters escaped so the line stays one line.
std::string QuotedName(std::string_view name);

} // namespace kerfan::cli
