#include "RoundDoubts.h"

#include "fs/FilePath.h"
#include "model/TableTexts.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace kerfan {

namespace {

std::set<Utf8Text> ComponentNames(const MonitoringRound& round) {
    std::set<Utf8Text> names;
    for (const auto& component : round.components)
        names.insert(component->strName);
    return names;
}

bool IsStrictSubset(const std::set<Utf8Text>& part, const std::set<Utf8Text>& whole) {
    return part.size() < whole.size() && std::ranges::includes(whole, part);
}

// Saving names a component's file by the name's bytes.
bool IsComponentFile(const MonitoringRound& round, const std::set<Utf8Text>& names) {
    return names.size() == 1 &&
           PathToUtf8(PathFromUtf8(round.strFile).stem()) == names.begin()->Bytes();
}

bool SameFolder(const MonitoringRound& a, const MonitoringRound& b) {
    return PathFromUtf8(a.strFile).parent_path() == PathFromUtf8(b.strFile).parent_path();
}

} // namespace

std::vector<RoundDoubt> FindRoundDoubts(const std::vector<MonitoringRound>& rounds) {
    std::vector<std::set<Utf8Text>> names;
    std::vector<std::string> dates;
    for (const MonitoringRound& round : rounds) {
        names.push_back(ComponentNames(round));
        dates.push_back(DatePart(RoundDateTime(round)));
    }
    const auto sameDate = [&](std::size_t a, std::size_t b) {
        return !dates[a].empty() && dates[a] == dates[b];
    };
    // The round that r repeats part of and `fits`: one of its date first, which it most likely
    // came from.
    const auto whole = [&](std::size_t r, auto fits) -> std::optional<std::size_t> {
        std::optional<std::size_t> found;
        for (std::size_t o = 0; o < rounds.size(); ++o) {
            if (o == r || !IsStrictSubset(names[r], names[o]) || !fits(o))
                continue;
            if (sameDate(r, o))
                return o;
            if (!found)
                found = o;
        }
        return found;
    };
    std::vector<std::optional<RoundDoubt>> doubts(rounds.size());
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const auto inFolder =
            IsComponentFile(rounds[r], names[r])
                ? whole(r, [&](std::size_t o) { return SameFolder(rounds[r], rounds[o]); })
                : std::nullopt;
        const auto ofDate = whole(r, [&](std::size_t o) { return sameDate(r, o); });
        if (inFolder)
            doubts[r] = RoundDoubt{r, RoundDoubtKind::ComponentFile, *inFolder};
        else if (ofDate)
            doubts[r] = RoundDoubt{r, RoundDoubtKind::PartOf, *ofDate};
    }
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        for (std::size_t o = 0; o < rounds.size() && !doubts[r]; ++o) {
            const bool counted = !doubts[o] || !doubts[o]->LeavesOut();
            if (o != r && counted && sameDate(r, o))
                doubts[r] = RoundDoubt{r, RoundDoubtKind::SameDate, o};
        }
    }
    std::vector<RoundDoubt> found;
    for (const auto& doubt : doubts) {
        if (doubt)
            found.push_back(*doubt);
    }
    return found;
}

std::vector<bool> CountedRounds(std::size_t nRounds, const std::vector<RoundDoubt>& doubts,
                                bool bKeepDoubtful) {
    std::vector<bool> counted(nRounds, true);
    for (const RoundDoubt& doubt : doubts)
        counted[doubt.nRound] = bKeepDoubtful || !doubt.LeavesOut();
    return counted;
}

std::vector<MonitoringRound> SelectRounds(const std::vector<MonitoringRound>& rounds,
                                          const std::vector<bool>& counted) {
    std::vector<MonitoringRound> selected;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        if (counted[r])
            selected.push_back(rounds[r]);
    }
    return selected;
}

} // namespace kerfan
