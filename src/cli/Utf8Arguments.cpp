#include "Utf8Arguments.h"

#ifdef _WIN32
#include "fs/FilePath.h"

#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#endif

namespace kerfan::cli {

Utf8Arguments::Utf8Arguments(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            m_arrText.push_back(PathToUtf8(std::filesystem::path(wide[i])));
        ::LocalFree(wide);
    }
#endif
    if (m_arrText.empty())
        m_arrText.assign(argv, argv + argc);
    for (std::string& text : m_arrText)
        m_arrValues.push_back(text.data());
    m_arrValues.push_back(nullptr);
}

} // namespace kerfan::cli
