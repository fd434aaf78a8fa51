#include "ExportNames.h"

#include "encoding/TextCodec.h"

namespace kerfan {

std::string SafeFileNamePart(std::string_view utf8) {
    constexpr std::string_view kRefused = "/\\:*?\"<>|";
    std::string safe(utf8);
    for (char& c : safe) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || kRefused.find(c) != std::string_view::npos)
            c = '_';
    }
    return safe;
}

std::string ExportFileName(std::string_view componentName, std::string_view gbkPointName,
                           int nAttempt) {
    std::string name = "构件[" + SafeFileNamePart(componentName) + "]测点[" +
                       SafeFileNamePart(GbkToUtf8(gbkPointName)) + "]";
    if (nAttempt > 0)
        name += "[" + std::to_string(nAttempt - 1) + "]";
    return name + ".bmp";
}

} // namespace kerfan
