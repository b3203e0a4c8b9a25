#pragma once
#include "state/mainstate.h"

namespace bw {

void searchbuttonClick(MainState& st);

} // namespace bw
