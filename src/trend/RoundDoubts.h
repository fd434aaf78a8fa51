#pragma once

#include "MonitoringRounds.h"

#include <cstddef>
#include <vector>

namespace kerfan {

// Why a file given as a round may be no round of its own.
enum class RoundDoubtKind {
    // Named after its only component, which another round of its folder holds among others:
    // what saving one file per component writes beside the round it was opened from.
    ComponentFile,
    // Some of another round's components only, measured on that round's date: a part of it.
    PartOf,
    // Its date is another round's: the two cannot be told apart in time.
    SameDate,
};

struct RoundDoubt {
    std::size_t nRound = 0; // index into the rounds given
    RoundDoubtKind kind = RoundDoubtKind::SameDate;
    std::size_t nOther = 0; // the round it repeats part of, or shares its date with

    // A file that repeats part of another round is left out unless the user keeps it; rounds of
    // one date are both counted, with a word.
    bool LeavesOut() const { return kind != RoundDoubtKind::SameDate; }
};

// The doubts about the rounds, at most one per round, in the order given. Dates are compared
// among the rounds that are not left out.
std::vector<RoundDoubt> FindRoundDoubts(const std::vector<MonitoringRound>& rounds);

// Per round, whether it is counted: all but those the doubts leave out, unless bKeepDoubtful.
std::vector<bool> CountedRounds(std::size_t nRounds, const std::vector<RoundDoubt>& doubts,
                                bool bKeepDoubtful = false);
// The rounds that are counted, in their order.
std::vector<MonitoringRound> SelectRounds(const std::vector<MonitoringRound>& rounds,
                                          const std::vector<bool>& counted);

} // namespace kerfan
