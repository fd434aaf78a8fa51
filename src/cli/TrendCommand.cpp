#include "TrendCommand.h"

#include "CliStatus.h"
#include "CsvField.h"
#include "TrendInputs.h"
#include "trend/TrendTexts.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>

namespace kerfan::cli {

namespace {

struct TrendPrintOptions {
    TrendOptions inputs;
    bool json = false;
    bool csv = false;
};

nlohmann::json Optional(std::optional<double> value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json SeriesJson(const TrendSeries& series) {
    nlohmann::json j;
    j["threshold"] = series.dThreshold;
    j["rule"] = TrendRuleText(series.dThreshold);
    j["rounds"] = nlohmann::json::array();
    for (const TrendRound& round : series.rounds)
        j["rounds"].push_back(
            {{"date", round.strDate}, {"dateTime", round.strDateTime}, {"file", round.strFile}});
    j["components"] = nlohmann::json::array();
    for (const TrendComponent& component : series.components) {
        nlohmann::json points = nlohmann::json::array();
        for (std::size_t p : component.points) {
            const TrendPoint& point = series.points[p];
            nlohmann::json widths = nlohmann::json::array();
            nlohmann::json times = nlohmann::json::array();
            for (const auto& value : point.values) {
                widths.push_back(value ? nlohmann::json(value->dWidth) : nlohmann::json(nullptr));
                times.push_back(value ? nlohmann::json(value->strWidthTime)
                                      : nlohmann::json(nullptr));
            }
            points.push_back({{"name", point.strPoint},
                              {"widths", widths},
                              {"widthTimes", times},
                              {"changeFromFirst", Optional(point.dChangeFromFirst)},
                              {"percentFromFirst", Optional(point.dPercentFromFirst)},
                              {"changeFromPrevious", Optional(point.dChangeFromPrevious)},
                              {"percentFromPrevious", Optional(point.dPercentFromPrevious)},
                              {"ratePer30Days", Optional(point.dRate)},
                              {"grown", point.bGrown}});
        }
        j["components"].push_back({{"name", component.strName},
                                   {"grownPoints", component.nGrown},
                                   {"largestGrowth", Optional(component.dLargestGrowth)},
                                   {"points", points}});
    }
    j["duplicates"] = nlohmann::json::array();
    for (const TrendDuplicate& duplicate : series.duplicates)
        j["duplicates"].push_back({{"round", duplicate.nRound + 1},
                                   {"component", duplicate.strComponent},
                                   {"point", duplicate.strPoint}});
    return j;
}

void PrintRow(const std::vector<std::string>& cells, const char* separator, bool csv) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        std::cout << (i ? separator : "") << (csv ? CsvField(cells[i]) : cells[i]);
    std::cout << '\n';
}

void PrintCsv(const TrendSeries& series) {
    PrintRow(TrendColumnHeads(series), ",", true);
    for (const TrendPoint& point : series.points)
        PrintRow(TrendRowTexts(series, point), ",", true);
}

// For reading in a terminal: the rounds, then per component its summary and its table.
void PrintText(const TrendSeries& series) {
    std::cout << TrendRuleText(series.dThreshold) << '\n';
    for (std::size_t r = 0; r < series.rounds.size(); ++r)
        std::cout << "第 " << r + 1 << " 轮  " << series.rounds[r].strDateTime << "  "
                  << series.rounds[r].strFile << '\n';
    for (const TrendDuplicate& duplicate : series.duplicates)
        std::cout << DuplicateText(series, duplicate) << '\n';
    for (const TrendComponent& component : series.components) {
        std::cout << '\n' << ComponentSummaryText(component) << '\n';
        PrintRow(TrendColumnHeads(series), "\t", false);
        for (std::size_t p : component.points)
            PrintRow(TrendRowTexts(series, series.points[p]), "\t", false);
    }
}

int RunTrend(const TrendPrintOptions& options) {
    TrendBuild build;
    if (const int status = LoadTrend(options.inputs, build); status != kExitOk)
        return status;
    if (options.json)
        std::cout << SeriesJson(build.series).dump(2) << '\n';
    else if (options.csv)
        PrintCsv(build.series);
    else
        PrintText(build.series);
    return kExitOk;
}

} // namespace

void AddTrendCommand(CLI::App& app, int& exitStatus) {
    CLI::App* command = app.add_subcommand(
        "trend", "Print the monitoring series of the rounds FILE...: each point's width per "
                 "round, its changes, rate and growth flag");
    auto options = std::make_shared<TrendPrintOptions>();
    CLI::Option* json = command->add_flag("--json", options->json, "As JSON");
    command->add_flag("--csv", options->csv, "As CSV, one row per point")->excludes(json);
    AddTrendInputs(*command, options->inputs);
    command->callback([options, &exitStatus] { exitStatus = RunTrend(*options); });
}

} // namespace kerfan::cli
