#pragma once
// The commands of this run that can be taken back: which record lines and
// note lines each one took out of the lists or put into them, and where.
#include <string>
#include <utility>
#include <vector>

#include "platform/stringlist.h"

namespace bw {

struct UndoStep {
    // What the command did to the lines below: took them out (a delete, a
    // save that dropped unnamed records), put them in (an import), or put
    // the whole collection in their place (a restore; the lines are then the
    // collection that is not in effect, their indices unused).
    enum class Kind { Removed, Added, Replaced };
    Kind kind = Kind::Removed;
    std::string label; // "Delete of Bongo": the menu says "Undo " + label
    // Lines with the index each had in its list, ascending.
    std::vector<std::pair<int, std::string>> records;
    std::vector<std::pair<int, std::string>> notes;
};

struct UndoHistory {
    std::vector<UndoStep> done;   // the last one is undone first
    std::vector<UndoStep> undone; // the last one is redone first
    // A new command: what was undone can no longer be redone.
    void record(UndoStep step)
    {
        done.push_back(std::move(step));
        undone.clear();
    }
};

// The step's lines put back at their indices (clamped to the list's end).
// Returns the index of the first record put back.
int putBackLines(const UndoStep& step, StringList& records, StringList& notes);

// The step's records taken out of the lists by key, with every note line of
// those keys. Returns the index where the first of them stood, or -1.
int takeOutLines(const UndoStep& step, StringList& records, StringList& notes);

// The records whose keys are in keys, with their indices, and every note line
// of those keys, as a step of this kind.
UndoStep linesOfKeys(UndoStep::Kind kind, std::string label, const std::vector<std::string>& keys,
                     const StringList& records, const StringList& notes);

} // namespace bw
