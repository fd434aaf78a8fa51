#include "CliStatus.h"

#include <cstdio>
#include <iostream>

namespace kerfan::cli {

void PrintFailure(std::string_view subject, std::string_view reason) {
    std::cerr << "kerfan-cli: " << subject << ": " << reason << '\n';
}

std::string QuotedName(std::string_view name) {
    std::string quoted = "\"";
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            quoted += escaped;
        } else {
            quoted += ch;
        }
    }
    return quoted + '"';
}

} // namespace kerfan::cli
