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

// DatesRetiredBeforeBirth when both pairs are wrong. A date part that is no
// number raises the platform's error with a line naming the box, which takes
// the focus.
int checkDates(const MainState& st);

// Each money box gets the stored form of the price it names (moneyFromTyped);
// a text that names none is removed, with a notice by its box.
void normalizeMoneyFields(MainState& st);

} // namespace bw
