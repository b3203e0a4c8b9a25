/*
 * Declarations of three handlers on MainState; the name-edit one also takes a key.
 */
#pragma once
#include "state/mainstate.h"

namespace bw {

void addNewRecord(MainState& st);
void addbuttonClick(MainState& st);
void nameeditKeyUp(MainState& st, int key);

} // namespace bw
