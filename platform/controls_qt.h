#pragma once
// The logic's controls over real widgets, one adapter (or small family) per
// header. Texts cross here, and only here, between Windows-1252 bytes and
// Qt's Unicode.
//
// Change handlers: a change the program makes (a setter called by the logic)
// runs the handler directly, so an error travels back into the logic handler
// that made the change, as with the in-memory controls. A change the user
// makes runs the handler through runHandler: its error is shown and the
// program goes on.
#include "platform/combobox_qt.h"
#include "platform/edit_qt.h"
#include "platform/label_qt.h"
#include "platform/memo_qt.h"
#include "platform/picture_qt.h"
#include "platform/scrollbar_qt.h"
#include "platform/visible_qt.h"
// The gate every typed or pasted text passes, and the memo's widget.
#include "platform/textgate_qt.h"
