#include "XlsxReader.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>

namespace kerfan::test {

namespace {

// A part that an XML parser refuses, as a spreadsheet program would, counts as missing.
bool IsWellFormed(const std::string& xml) {
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

std::optional<std::string> Unzipped(const std::filesystem::path& zip, const std::string& member) {
    const std::string command = "unzip -p '" + zip.string() + "' '" + member + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return std::nullopt;
    std::string text;
    std::array<char, 65536> buffer;
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        text.append(buffer.data(), n);
    if (pclose(pipe.release()) != 0)
        return std::nullopt;
    return text;
}

std::string Unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        text = std::regex_replace(text, std::regex(entity), plain);
    return text;
}

std::vector<std::smatch> Matches(const std::string& text, const std::regex& pattern) {
    return {std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()};
}

} // namespace

std::optional<Sheet> ReadFirstSheet(const std::filesystem::path& workbook) {
    const auto sheetXml = Unzipped(workbook, "xl/worksheets/sheet1.xml");
    const auto stylesXml = Unzipped(workbook, "xl/styles.xml");
    const auto shared = Unzipped(workbook, "xl/sharedStrings.xml");
    if (!sheetXml || !stylesXml || !IsWellFormed(*sheetXml) || !IsWellFormed(*stylesXml) ||
        (shared && !IsWellFormed(*shared)))
        return std::nullopt;
    std::vector<std::string> strings;
    if (shared) {
        for (const auto& m : Matches(*shared, std::regex("<si><t[^>]*>([^<]*)</t></si>")))
            strings.push_back(Unescaped(m[1]));
    }
    // Format codes by id, then the cell styles (xf) that use them, in order.
    std::map<std::string, std::string> codes = {{"0", ""}, {"1", "0"}, {"2", "0.00"}};
    for (const auto& m : Matches(*stylesXml, std::regex("<numFmt numFmtId=\"(\\d+)\" "
                                                        "formatCode=\"([^\"]*)\"")))
        codes[m[1]] = Unescaped(m[2]);
    std::vector<std::string> styleFormats;
    const std::size_t cellXfs = stylesXml->find("<cellXfs");
    const std::string xfs = stylesXml->substr(cellXfs, stylesXml->find("</cellXfs>") - cellXfs);
    for (const auto& m : Matches(xfs, std::regex("<xf numFmtId=\"(\\d+)\"")))
        styleFormats.push_back(codes[m[1]]);

    Sheet sheet;
    const std::regex cell("<c r=\"([A-Z]+\\d+)\"( s=\"(\\d+)\")?( t=\"(\\w+)\")?(/>|>"
                          "(<v>([^<]*)</v>)?</c>)");
    for (const auto& m : Matches(*sheetXml, cell)) {
        SheetCell entry;
        entry.bStyled = m[3].matched;
        const std::string value = m[8];
        if (m[5] == "s") {
            entry.text = strings.at(std::stoul(value));
        } else if (m[7].matched) {
            entry.text = value;
            entry.bNumber = true;
            entry.numberFormat = styleFormats.at(m[3].matched ? std::stoul(m[3]) : 0);
        }
        sheet.cells[m[1]] = entry;
    }
    for (const auto& m : Matches(*sheetXml, std::regex("<mergeCell ref=\"([A-Z0-9:]+)\"/>")))
        sheet.merges.push_back(m[1]);
    for (const auto& m : Matches(*sheetXml, std::regex("<col min=\"(\\d+)\" max=\"(\\d+)\" "
                                                       "width=\"([0-9.]+)\"")))
        sheet.columnWidths.push_back(std::stod(m[3]));
    return sheet;
}

} // namespace kerfan::test
