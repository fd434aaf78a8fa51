#include "ReportParticularsFile.h"

#include "encoding/TwoLanguages.h"
#include "fs/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kerfan {

namespace {

// Fourteen lines of text take a few kilobytes; anything far larger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;

const ParticularField* FieldOfKey(const std::string& key) {
    const auto it = std::find_if(kParticularFields.begin(), kParticularFields.end(),
                                 [&](const ParticularField& field) { return key == field.key; });
    return it == kParticularFields.end() ? nullptr : &*it;
}

bool ReadBytes(const std::filesystem::path& file, std::string& bytes, FileReason& reason) {
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad() || !in.is_open()) {
        reason = FileReason::System(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

void Take(ParticularsReading& reading, const std::string& bytes) {
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded()) {
        reading.problem = ParticularsProblem::NotJson;
        return;
    }
    if (!json.is_object()) {
        reading.problem = ParticularsProblem::NotObject;
        return;
    }
    ReportParticulars particulars;
    for (const auto& [key, value] : json.items()) {
        const ParticularField* field = FieldOfKey(key);
        reading.strKey = key;
        if (!field) {
            reading.problem = ParticularsProblem::UnknownKey;
            return;
        }
        if (!value.is_string()) {
            reading.problem = ParticularsProblem::NotText;
            return;
        }
        particulars.*field->member = value.get<std::string>();
    }
    reading.strKey.clear();
    reading.particulars = std::move(particulars);
}

std::filesystem::path SetAsideName(const std::filesystem::path& file, int attempt) {
    std::string name = file.stem().string() + ".damaged";
    if (attempt > 0)
        name += "-" + std::to_string(attempt);
    return file.parent_path() / (name + file.extension().string());
}

bool Put(const std::filesystem::path& file, const std::string& bytes, FileReason& error) {
    AtomicFile out(file);
    if (out.IsOpen() && out.Write(bytes.data(), bytes.size()) && out.Commit())
        return true;
    error = out.Error();
    return false;
}

} // namespace

std::filesystem::path ReportParticularsPath(const std::filesystem::path& folder) {
    return folder / kReportParticularsFileName;
}

ParticularsReading ReadReportParticulars(const std::filesystem::path& file) {
    ParticularsReading reading;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return reading;
    reading.bFound = true;
    if (ec || status.type() != std::filesystem::file_type::regular) {
        reading.problem = ParticularsProblem::Unreadable;
        reading.reason =
            ec ? FileReason::System(ec.value()) : FileReason::NotRegular(status.type());
        return reading;
    }
    if (std::filesystem::file_size(file, ec) > kMaxFileBytes) {
        reading.problem = ParticularsProblem::TooLarge;
        return reading;
    }
    std::string bytes;
    if (!ReadBytes(file, bytes, reading.reason)) {
        reading.problem = ParticularsProblem::Unreadable;
        return reading;
    }
    Take(reading, bytes);
    return reading;
}

namespace {

struct ProblemWords {
    ParticularsProblem problem;
    TwoLanguages words; // "{}": the reason a file could not be read, or the key at fault
};
constexpr ProblemWords kProblemWords[] = {
    {ParticularsProblem::Unreadable, {"cannot be read ({})", "无法读取（{}）"}},
    {ParticularsProblem::TooLarge, {"is too large to be report particulars", "文件过大"}},
    {ParticularsProblem::NotJson, {"is not JSON in UTF-8", "不是 UTF-8 编码的 JSON"}},
    {ParticularsProblem::NotObject, {"is not one JSON object", "不是一个 JSON 对象"}},
    {ParticularsProblem::NotText, {"key \"{}\": the value is not a text", "“{}”的值不是文本"}},
    {ParticularsProblem::UnknownKey, {"key \"{}\": no such particular", "没有“{}”这一项"}},
};

std::string ProblemText(const ParticularsReading& reading, bool bChinese) {
    for (const ProblemWords& entry : kProblemWords) {
        if (entry.problem != reading.problem)
            continue;
        const std::string detail = reading.problem != ParticularsProblem::Unreadable
                                       ? reading.strKey
                                   : bChinese ? ChineseText(reading.reason)
                                              : EnglishText(reading.reason);
        return FillIn(entry.words.In(bChinese), detail);
    }
    return {};
}

} // namespace

std::string ParticularsProblemEnglish(const ParticularsReading& reading) {
    return ProblemText(reading, false);
}

std::string ParticularsProblemChinese(const ParticularsReading& reading) {
    return ProblemText(reading, true);
}

bool WriteReportParticulars(const std::filesystem::path& file, const ReportParticulars& particulars,
                            FileReason& error, std::filesystem::path* setAside) {
    const ParticularsReading existing = ReadReportParticulars(file);
    if (existing.IsDamaged() && existing.problem != ParticularsProblem::Unreadable) {
        std::string bytes;
        if (!ReadBytes(file, bytes, error))
            return false;
        AtomicFile copy(SetAsideName(file, 0));
        if (!copy.IsOpen() || !copy.Write(bytes.data(), bytes.size())) {
            error = copy.Error();
            return false;
        }
        const std::filesystem::path taken =
            copy.CommitAsNew([&](int attempt) { return SetAsideName(file, attempt); });
        if (taken.empty()) {
            error = copy.Error();
            return false;
        }
        if (setAside)
            *setAside = taken;
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const ParticularField& field : kParticularFields) {
        if (!(particulars.*field.member).empty())
            json[field.key] = particulars.*field.member;
    }
    return Put(file,
               json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n",
               error);
}

} // namespace kerfan
