#pragma once
// Message boxes answered by script for the guard's scope, never put on screen;
// the script is off again however the scope ends.
#include "platform/messageboxes_qt.h"

namespace bw::test {

class ScriptedBoxes {
public:
    ScriptedBoxes() { QtMessageBoxes::setScripted(true); }
    ~ScriptedBoxes() { QtMessageBoxes::setScripted(false); }
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;
};

} // namespace bw::test
