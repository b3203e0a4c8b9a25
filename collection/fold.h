#pragma once
// Windows-1252 text made comparable without regard to case or accents:
// "Café" and "CAFE" both fold to "cafe".
#include <string>
#include <string_view>

namespace bw {

// Appends the folded form of ansi to out. Letters lose case and accents
// (ligatures spell out: "Æ" -> "ae", "ß" -> "ss"); other bytes stay.
void appendFolded(std::string& out, std::string_view ansi);

inline std::string foldText(std::string_view ansi)
{
    std::string out;
    appendFolded(out, ansi);
    return out;
}

} // namespace bw
