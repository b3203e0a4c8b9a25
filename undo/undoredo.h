#pragma once
// Ctrl+Z and Ctrl+Shift+Z: taking back the last delete, the records a save
// dropped, or an import, and doing it again. Each writes a3.pvd and a4.pvd
// as the command did and shows the record concerned.
#include <string>

#include "state/mainstate.h"

namespace bw {

// "Undo Delete of Bongo", "Redo Import"; empty when there is nothing to take
// back or to do again.
std::string undoText(const MainState& st);
std::string redoText(const MainState& st);

void undoClick(MainState& st);
void redoClick(MainState& st);

} // namespace bw
