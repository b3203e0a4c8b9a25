#pragma once
#include "state/mainstate.h"

namespace bw {

// The search window's answer in MainState::searchKind; the values are fixed.
constexpr int SearchNothing = 0; // Cancel, or the window closed
constexpr int SearchByName = 1;
constexpr int SearchByStyle = 2;

void searchbuttonClick(MainState& st);

} // namespace bw
