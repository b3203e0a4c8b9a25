#pragma once
// a5.pvd at a write of the collection: the lines it gets, and whether the
// file on disk already holds them, so that a save that changed no value does
// not rewrite a file ten times the size of a3.pvd.
#include <cstdint>
#include <string>
#include <vector>

#include "state/mainstate.h"

namespace bw {

constexpr const char* kHistoryFile = "a5.pvd";

struct HistoryWrite {
    // HistoryList after the write.
    std::vector<std::string> known;
    // The lines of a5.pvd.
    StringList onFile;
    // a5.pvd is on disk as this run left it and holds these lines already;
    // known and onFile are then left empty.
    bool current = false;
};

// The history as a write of RecordList today leaves it.
HistoryWrite prepareHistoryWrite(const MainState& st);
// After the write: the run keeps the new history and what a5.pvd now holds.
void historyWritten(MainState& st, HistoryWrite& write);
// After a5.pvd was read at start-up.
void historyRead(MainState& st);


} // namespace bw
