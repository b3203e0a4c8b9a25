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
