#pragma once
// a5.pvd at a write of the collection. The file mostly grows: a save adds
// the lines of the values it changed at its end, and a deleted record's
// lines stay there unread until the file is rewritten whole (when they are
// most of it, when another program changed it, or when the clock went back).
//
// The added lines go first into a small journal, put in place before the
// step that writes a3.pvd and a4.pvd; after that step they are added to
// a5.pvd and the journal is removed. A start that finds a journal adds its
// lines if a3.pvd holds that step's version, else drops it, so a5.pvd never
// misses a value of a3.pvd nor shows one it does not have.
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/contenthash.h"
#include "state/mainstate.h"

namespace bw {

constexpr const char* kHistoryFile = "a5.pvd";
// Hidden, beside a5.pvd; only there while a save is under way or after one
// was cut short.
constexpr const char* kHistoryJournal = ".bindlewick.a5journal";

struct HistoryWrite {
    enum class Kind { Nothing, Append, Rewrite };
    Kind kind = Kind::Nothing;
    // Append: each new line and the place in the history list it replaces (-1: a
    // line of its own at the end), and the bytes a5.pvd gets.
    std::vector<std::pair<int, std::string>> changes;
    std::string added;
    std::uint64_t generation = 0; // the step's, as the pair marker will name it
    // Each record's mark and its key's lines after the write (HistoryTails).
    std::vector<std::uint64_t> recordMarks;
    std::vector<std::uint32_t> recordLines;
    // In their place when only the edited records were looked at: each such
    // place with its mark and lines.
    struct Mark {
        std::size_t place;
        std::uint64_t mark;
        std::uint32_t lines;
    };
    std::vector<Mark> edited;
    bool followedEdits = false;
    std::uint64_t recordsRevision = 0; // RecordList's, as the marks stand
    // Rewrite: the history list after the write, and the lines of a5.pvd.
    std::vector<std::string> known;
    StringList onFile;
};

// What a write of RecordList today does to the history and to a5.pvd.
HistoryWrite prepareHistoryWrite(MainState& st);
// Append: puts the journal in place; call just before the step. A journal
// that cannot be written turns the write into a rewrite.
void writeHistoryJournal(const MainState& st, HistoryWrite& write);
// After the step: the run keeps the new history; an append adds the lines
// to a5.pvd and removes the journal.
void historyWritten(MainState& st, HistoryWrite& write);
// After a step that failed: the lines are added when a3.pvd was put in place
// all the same, else the journal is dropped. Never throws.
void historyNotWritten(MainState& st, HistoryWrite& write) noexcept;

// a5.pvd's bytes read ahead, while start-up waits for the notes.
// loadHistory takes them (or the read's error) as its own unless a journal
// left behind changes the file first.
struct HistoryReadAhead {
    bool read = false;
    std::string bytes;
    FileState state;
    ContentHash hashed;
    std::exception_ptr error;
};
HistoryReadAhead readHistoryAhead(const Path& appDir) noexcept;

// At start-up, after a3.pvd is loaded: a journal left behind is applied or
// dropped, then a5.pvd is read into the history list (lines of keys not in a3.pvd
// left out, a day's later line read in place of its earlier one). A file that
// cannot be read is remembered and never written. The bytes are read here,
// unless `ahead` holds them; the lines and their tails are made on a task
// that st.valueHistory waits for. records: the records' keys and values
// copied while start-up had time to spare; copied here when missing or older
// than RecordList.
void loadHistory(MainState& st, RecordKeys records = {}, HistoryReadAhead ahead = {});
// The journal part of loadHistory: true when a journal was there, whether
// its lines were added or dropped.
bool replayHistoryJournal(const Path& appDir);

} // namespace bw
