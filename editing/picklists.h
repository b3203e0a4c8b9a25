#pragma once
// The five pick lists: built-in entries, the user's entries from a1.pvd, and
// adding an entry by typing it and pressing Enter.
#include "state/mainstate.h"

namespace bw {

// Built-in entries into the five lists, each then on its first entry.
void fillBuiltInEntries(MainState& st);
// EntryList's lines of kinds 1 to 5 appended to their lists.
void appendUserEntries(MainState& st);

// A stored position beyond the list's entries: one added in an a1.pvd that
// this run does not have (missing, older than a3.pvd, unreadable).
bool namesNoEntry(const IComboBox& list, int position);
// The same for a list of this many entries.
inline bool namesNoEntry(int entries, int position)
{
    return position >= entries;
}
// What a list says while the shown record names such an entry.
std::string unknownEntryHint(int position);
// The count of records with at least one such position, taken as a3.pvd's
// lines are read, while they are still in the cache. Made once the lists
// hold a1.pvd's entries.
class EntryNamingCounter : public LineWatcher {
public:
    explicit EntryNamingCounter(const MainState& st);
    void line(std::string_view line) override;
    int records() const { return records_; }

private:
    int entries_[5];
    int records_ = 0;
};
// The start-up warning of that count.
std::string unknownEntriesWarning(const Path& entriesFile, int records);

void mfglistKeyUp(MainState& st, int key);
void genlistKeyUp(MainState& st, int key);
void condlist1KeyUp(MainState& st, int key);
void condlist2KeyUp(MainState& st, int key);
void condlist3KeyUp(MainState& st, int key);

} // namespace bw
