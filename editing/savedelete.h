#pragma once
#include "state/mainstate.h"

namespace bw {

void savebuttClick(MainState& st);
void deletebuttonClick(MainState& st);

// After a write that changed the lists: record index (or the last), with the
// slider, or the empty state when there is none.
void showRecordAt(MainState& st, int index);

} // namespace bw
