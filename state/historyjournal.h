#pragma once
// The journal of the lines a save adds to a5.pvd (see state/historyfile.h):
// the step it belongs to, what a5.pvd held before them, and the lines.
#include <cstdint>
#include <string>

#include "platform/path.h"

namespace bw {

struct HistoryJournal {
    std::uint64_t generation = 0; // the pair marker's for the step
    std::uint64_t base = 0;       // a5.pvd's size before the lines
    std::uint64_t baseHash = 0;   // and its content hash (0: no file)
    std::string added;
};

// The generation the next step of the pair marker gets.
std::uint64_t nextPairGeneration(const Path& appDir);

void writeHistoryJournal(const Path& appDir, const HistoryJournal& journal);
void removeHistoryJournal(const Path& appDir);

// Whether the step of this generation put a3.pvd in place: the marker names
// a3.pvd last in that step, and a3.pvd holds the step's content.
bool journalStepDone(const Path& appDir, std::uint64_t generation);

} // namespace bw
