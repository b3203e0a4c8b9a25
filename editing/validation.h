#pragma once
// Date order checks and the money clean-up, on the window's edit texts.
#include <string>

#include "state/mainstate.h"

namespace bw {

enum class DatePart { Month, Day, Year };

std::string dateComponent(const std::string& dateText, DatePart part, DateOrder order);

// What checkDates finds; the values are fixed, callers compare with them.
constexpr int DatesInOrder = 0;
constexpr int DatesRetiredBeforeBirth = 8;
constexpr int DatesSoldBeforeBought = 9;

// DatesRetiredBeforeBirth when both pairs are wrong.
int checkDates(const MainState& st);

// One money text as it should stand after the clean-up.
std::string normalizeMoneyText(const std::string& text);
void normalizeMoneyFields(MainState& st);

} // namespace bw
