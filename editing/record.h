#pragma once
// Moving the shown record between RecordList, NoteList and the window.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/mainstate.h"

namespace bw {

void showCurrentRecord(MainState& st);
// Works out the index by which a record's notes are found, ahead of the
// first record shown, from the note lines as they are read: line() sees
// each line in order, then done() the list they were read into. May run on
// another thread while no record is shown.
class NoteIndexAhead : public LineWatcher {
public:
    void sized(std::uint64_t bytes) override;
    void line(std::string_view line) override;
    void done(const StringList& notes);

private:
    std::vector<std::uint64_t> hashes_;
};
// Takes every note line of these keys out of NoteList, found and removed
// without a pass over every line's text: their places (ascending) and lines.
std::vector<std::pair<int, std::string>> takeNotesOf(MainState& st, std::span<const std::string> keys);
bool isRecordModified(const MainState& st);
void storeCurrentRecord(MainState& st);
void writeBackNotes(MainState& st);
// Before a command writes the whole collection: the shown record's edits,
// cleaned, go into the lists; an unchanged record stays as it was read.
void storeShownEdits(MainState& st);
// The memo's change handler.
void memoChange(MainState& st);

} // namespace bw
