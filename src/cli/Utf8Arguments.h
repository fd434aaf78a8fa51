#pragma once

#include <string>
#include <vector>

namespace kerfan::cli {

// The command line as UTF-8, as every path inside kerfan-cli is. Windows hands main its
// arguments in the ANSI code page, which cannot hold every name (a folder named in Chinese on a
// Western system); there they are read again from the wide command line.
class Utf8Arguments {
public:
    Utf8Arguments(int argc, char** argv);
    Utf8Arguments(const Utf8Arguments&) = delete;
    Utf8Arguments& operator=(const Utf8Arguments&) = delete;

    int Count() const { return static_cast<int>(m_arrText.size()); }
    char** Values() { return m_arrValues.data(); }

private:
    std::vector<std::string> m_arrText;
    std::vector<char*> m_arrValues;
};

} // namespace kerfan::cli
