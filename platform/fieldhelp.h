#pragma once
// Points the user at one box of the window: a short notice by it, or the
// focus. The logic names the box by the control it reads.
#include <string>

#include "platform/controls.h"

namespace bw {

enum class FocusText { CursorAtEnd, Selected };

class IFieldHelp {
public:
    virtual ~IFieldHelp() = default;
    virtual void notice(const IEdit& box, const std::string& text) = 0;
    virtual void focus(const IEdit& box, FocusText how) = 0;
};

} // namespace bw
