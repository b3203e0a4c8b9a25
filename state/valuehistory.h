#pragma once
// a5.pvd: every market value a record has had, with the day it was written.
// One line per value, "KEY|yyyy-mm-dd|money", oldest first within a record.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stringlist.h"

namespace bw {

// The key, the day and the money of a history line; a line without them
// gives empty texts.
std::string_view historyKey(std::string_view line);
std::string_view historyDay(std::string_view line);
std::string_view historyMoney(std::string_view line);

// The local calendar day of a moment as yyyy-mm-dd.
std::string isoDay(std::chrono::system_clock::time_point when);

// The history after a write of the records on `today` (yyyy-mm-dd): a record
// whose market value is not empty and differs from its last line gets a line
// for today; a second change on one day replaces that day's line. Lines of
// keys that are not among the records stay, so a record that comes back (an
// undo) finds its history; historyOnFile leaves them out.
std::vector<std::string> nextValueHistory(const std::vector<std::string_view>& known,
                                          const StringList& records, const std::string& today);
std::vector<std::string> nextValueHistory(const std::vector<std::string>& known, const StringList& records,
                                          const std::string& today);

// The lines that belong in a5.pvd: those of records that are in the list.
std::vector<std::string> historyOnFile(const std::vector<std::string>& known, const StringList& records);

} // namespace bw
