#pragma once
// What the charts window is given: the rows it covers, the value history and
// the names of the groups, gathered from the run's state.
#include <array>
#include <string>
#include <vector>

#include "charts/series.h"
#include "state/mainstate.h"

namespace bw {

struct ChartsInput {
    ChartSource source;
    // Read as "Covers " + scope + ".": "the whole collection", "3 selected
    // records", "5 filtered records", "all 12 records".
    std::string scope;
    // The texts of the manufacturer, generation and general condition lists,
    // by position, to name the groups.
    std::array<std::vector<std::string>, 3> groupNames;
    // The record whose history the last chart tells (empty: none).
    std::string recordLine;
    std::string recordName;
};

// The history as the next write would leave it: values typed since the last
// write already count, dated today.
std::vector<std::string> historyAsOfNow(const MainState& st);

// The whole collection as stored, with the shown record for the last chart.
ChartsInput chartsInput(const MainState& st);
// Some rows of RecordList, a selection or else the rows a filter shows; the
// first one is the record of the last chart. Shown rows that are every
// record are said to be all of them, not filtered.
ChartsInput chartsInput(const MainState& st, const std::vector<int>& rows, bool selected);

} // namespace bw
