#pragma once
// Adding the records of an import to the collection, written once.
#include <string>

#include "import/importrows.h"
#include "state/mainstate.h"

namespace bw {

// The entries of the window's five pick lists, as they stand.
PickEntries pickEntries(const MainControls& ui);

// The record line of an imported record under key.
std::string importedRecordLine(const std::string& key, const ImportedRecord& record);

struct ImportChoice {
    bool skipProblemRows = true; // else imported with those fields empty
    bool addNewEntries = true;   // else their records are left without a selection
};

struct ImportDone {
    int first = 0; // index of the first added record
    int count = 0;
    int entriesAdded = 0;
    bool cancelled = false; // by the user: nothing was written
};

// Appends the plan's records with new keys and their note lines, and the new
// pick-list entries; a3.pvd and a4.pvd (and a1.pvd when entries are added)
// are written once, with backups and the changed-on-disk check. Nothing
// changes, in the lists or on disk, when the write fails or is declined, or
// when the user cancels (progress counts the plan's records) before the
// write begins. Then shows the first added record.
ImportDone applyImport(MainState& st, const ImportPlan& plan, const ImportChoice& choice,
                       IProgress* progress = nullptr);

} // namespace bw
