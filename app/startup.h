#pragma once
// Opening and closing the main window.
#include "state/mainstate.h"

namespace bw {

// programPath: the program file, links resolved.
void FormCreate(MainState& st, const Path& programPath);
void FormClose(MainState& st);
// The session ends (logout, shutdown, a signal): the shown record is stored
// and the files are written as FormClose does, without a question; where one
// would be needed (a file changed on disk) nothing is written. Nothing is
// written after it. Never throws; true when the files were written.
bool sessionEnd(MainState& st) noexcept;
void helpbuttonClick(MainState& st);

} // namespace bw
