#include "InfoCommand.h"

#include "CliStatus.h"
#include "InputLoader.h"
#include "LimitsOption.h"
#include "SilencedStderr.h"
#include "document/KerfanDoc.h"
#include "encoding/TextCodec.h"
#include "model/PictureBytes.h"
#include "model/WidthLimits.h"
#include "render/PictureDecoder.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kerfan::cli {

namespace {

using Json = nlohmann::ordered_json;

// Integral values print without a fraction ("maxWidth": 20), the rest as the shortest decimal
// that reads back the same double.
Json Number(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return static_cast<std::int64_t>(value);
    return value;
}

// The shortest decimal that reads back the same float (54.656, not 54.6559982). The double it
// names has that same decimal as its own shortest form, so the JSON writer prints it unchanged.
Json Number(float value) {
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    double wide = value;
    std::from_chars(text, written.ptr, wide);
    return Number(wide);
}

DecodedPicture QuietlyDecoded(const IMAGEBUFFER& picture) {
    const SilencedStderr silenced;
    return DecodePicture(picture);
}

// The files pictures could not be read from, each with why; told once info is written.
using UnreadFiles = std::map<std::string, PictureReadStatus>;

// A width class, or null for a point or component without one.
Json ClassJson(int nClass) {
    return nClass == kNoWidthClass ? Json() : Json(nClass);
}

Json PointJson(const IMAGEINFO& point, UnreadFiles& unread) {
    const DecodedPicture picture = QuietlyDecoded(*point.pPicture);
    const PictureProblem& problem = picture.problem;
    if (problem.fault == PictureFault::Unreadable)
        unread.emplace(problem.strPath, problem.readStatus);
    Json j;
    j["serial"] = point.strSerial;
    j["name"] = point.strName.ToUtf8();
    j["remark"] = point.strRemark.ToUtf8();
    j["widthTime"] = GbkToUtf8(point.strWidthTime);
    j["depthTime"] = GbkToUtf8(point.szDepthTime());
    j["x1"] = point.nX1;
    j["y1"] = point.nY1;
    j["x2"] = point.nX2;
    j["y2"] = point.nY2;
    j["widthPx"] = Number(point.fWidthPx);
    j["depth"] = Number(point.dDepth());
    j["depthCorrected"] = Number(point.dDepthCorrected());
    j["depthFlag"] = Number(point.dDepthFlag());
    j["pictureLength"] = point.pPicture->nDataLen;
    j["pictureWidth"] = picture.image.isNull() ? 0 : picture.size.width();
    j["pictureHeight"] = picture.image.isNull() ? 0 : picture.size.height();
    // Unknown for bytes that could not be read: that is the file's fault, not the picture's.
    j["pictureDecodes"] =
        problem.fault == PictureFault::Unreadable ? Json() : Json(!picture.image.isNull());
    if (const std::string why = PictureProblemText(problem); !why.empty())
        j["pictureProblem"] = why;
    return j;
}

Json ComponentJson(const COMPOTENT& component, const WidthLimits* limits, UnreadFiles& unread) {
    Json j;
    j["name"] = component.strName.ToUtf8();
    j["testType"] = component.nTestType;
    j["pointCount"] = component.nPointCount;
    j["auxValue"] = component.nAuxValue;
    j["createTime"] = GbkToUtf8(component.strCreateTime);
    j["scale"] = Number(component.fScale);
    j["remark"] = component.strRemark.ToUtf8();
    j["maxWidth"] = Number(component.fMaxWidth);
    j["minWidth"] = Number(component.fMinWidth);
    j["avgWidth"] = Number(component.fAvgWidth);
    j["maxDepth"] = Number(component.fMaxDepth);
    j["minDepth"] = Number(component.fMinDepth);
    j["avgDepth"] = Number(component.fAvgDepth);
    if (limits) {
        j["widthClass"] = ClassJson(ComponentWidthClass(*limits, component));
        j["beyondLastLimit"] = CountBeyondLastLimit(*limits, component);
    }
    Json points = Json::array();
    for (const auto& point : component.arrPoints) {
        points.push_back(PointJson(*point, unread));
        if (limits)
            points.back()["widthClass"] = ClassJson(PointWidthClass(*limits, component, *point));
    }
    j["points"] = std::move(points);
    return j;
}

std::string InfoJson(const CKerfanDoc& doc, UnreadFiles& unread) {
    const WidthLimits* limits = doc.WidthSettings().Marking();
    Json components = Json::array();
    for (const auto& component : doc.Components())
        components.push_back(ComponentJson(*component, limits, unread));
    Json root;
    if (limits)
        root["widthLimits"] = limits->arrLimits;
    root["components"] = std::move(components);
    return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

struct InfoOptions {
    std::optional<WidthLimits> limits;
    std::vector<std::string> paths;
};

int RunInfo(const InfoOptions& options) {
    CKerfanDoc doc;
    doc.SetWidthSettings(LimitSettings(options.limits));
    if (const int status = LoadInputs(options.paths, doc); status != kExitOk)
        return status;
    UnreadFiles unread;
    std::cout << InfoJson(doc, unread) << '\n' << std::flush;
    if (!std::cout) {
        PrintFailure("standard output", "cannot be written");
        return kExitOutput;
    }
    // Information without some pictures is not whole.
    for (const auto& [path, status] : unread)
        PrintFailure(path, PictureReadFailureReason(status));
    return unread.empty() ? kExitOk : kExitOutput;
}

} // namespace

void AddInfoCommand(CLI::App& app, int& exitStatus) {
    CLI::App* command = app.add_subcommand("info", "Print the loaded measurement data as JSON");
    auto options = std::make_shared<InfoOptions>();
    AddLimitsOption(*command, options->limits);
    AddInputFiles(*command, options->paths);
    command->callback([options, &exitStatus] { exitStatus = RunInfo(*options); });
}

} // namespace kerfan::cli
