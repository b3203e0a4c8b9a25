/*
 * Adds an import plan's records, note lines and used pick-list entries to the collection, writing
 * the files in one replaceCollection call. applyImport works out which new entries are used and
 * where they will stand, refuses any file that could not be read, and asks about overwrites. It
 * then builds every new line in memory, where a cancel through progress still leaves everything as
 * it was. Only after that are the shown edits stored, copies of the lists extended and written.
 * The live entry list, pick lists, undo history and slider follow.
 */
#include "import/importapply.h"

#include <array>
#include <unordered_set>

#include "editing/record.h"
#include "editing/validation.h"
#include "platform/error.h"
#include "state/collectionfiles.h"
#include "store/files.h"

namespace bw {

namespace {

IComboBox* pickList(const MainControls& ui, int kind)
{
    // The index kind follows this order everywhere: the record fields from FManufacturer on and
    // the five lists of the plan's newEntries.
    IComboBox* const lists[] = {ui.mfglist, ui.genlist, ui.condlist1, ui.condlist2, ui.condlist3};
    return lists[kind];
}

} // namespace

PickEntries pickEntries(const MainControls& ui)
{
    PickEntries entries;
    for (int k = 0; k < 5; ++k) {
        const IComboBox& list = *pickList(ui, k);
        for (int i = 0; i < list.count(); ++i)
            entries[k].push_back(list.item(i));
    }
    return entries;
}

std::string importedRecordLine(const std::string& key, const ImportedRecord& record)
{
    std::string line = key;
    for (int f = FName; f < RecordFieldCount; ++f) {
        line += '|';
        line += record.fields[f];
    }
    return line;
}

ImportDone applyImport(MainState& st, const ImportPlan& plan, const ImportChoice& choice, IProgress* progress)
{
    // Only the new entries that an imported record uses are added; the
    // positions of the records follow.
    const PickEntries lists = pickEntries(st.ui);
    PickEntries added;
    std::array<std::vector<int>, 5> position;
    std::size_t newEntries = 0;
    for (int k = 0; k < 5; ++k) {
        const int base = static_cast<int>(lists[k].size());
        std::vector<bool> used(plan.newEntries[k].size());
        for (const ImportedRecord& rec : plan.records) {
            // A planned pick field below base names an existing entry, and from base up it names a
            // new entry by its index in plan.newEntries[k]. With 4 existing entries, "6" is new
            // entry 2; "-1", no selection, also falls below zero.
            const int at = std::stoi(rec.fields[FManufacturer + k]) - base;
            if (choice.addNewEntries && at >= 0 && !(rec.problem && choice.skipProblemRows))
                used[at] = true;
        }
        position[k].assign(used.size(), -1);
        for (std::size_t i = 0; i < used.size(); ++i)
            if (used[i]) {
                // Used new entries are packed after the existing ones. With base 4 and new entries
                // 0 and 2 used, they get 4 and 5, and unused entry 1 keeps -1. When addNewEntries
                // is off, nothing is marked, so records naming a new entry end up with -1.
                position[k][i] = base + static_cast<int>(added[k].size());
                added[k].push_back(plan.newEntries[k][i]);
                ++newEntries;
            }
    }
    const bool writeEntries = newEntries > 0;
    std::vector<const char*> names = {"a3.pvd", "a4.pvd"};
    if (writeEntries)
        names.push_back("a1.pvd");
    // A file that could not be read is never written; finding that out
    // halfway would leave the other files written.
    for (const char* name : names)
        if (st.unreadFiles.count(name))
            throwUnreadFile(st, name);
    // a1.pvd is checked and written only when at least one entry is added.
    if (writeEntries)
        confirmOverwrite(st, {"a3.pvd", "a4.pvd", "a1.pvd"});
    else
        confirmOverwrite(st, {"a3.pvd", "a4.pvd"});

    // The new lines are made first, while a cancel can still leave
    // everything as it was.
    std::unordered_set<std::string> keys;
    for (const std::string_view line : st.RecordList.lines())
        keys.insert(splitField(line, FKey));
    std::vector<std::string> newRecords, newNotes;
    long seen = 0;
    ImportDone cancelled;
    cancelled.cancelled = true;
    for (const ImportedRecord& rec : plan.records) {
        if (progress && ++seen % 256 == 0 && !progress->step(seen))
            return cancelled;
        if (rec.problem && choice.skipProblemRows)
            continue;
        std::string key;
        // A drawn key is drawn again until it clashes with neither an existing record nor a key
        // drawn earlier in this import.
        do
            key = st.keys.drawKey();
        while (!keys.insert(key).second);
        ImportedRecord stored = rec;
        for (int k = 0; k < 5; ++k) {
            std::string& field = stored.fields[FManufacturer + k];
            const int at = std::stoi(field) - static_cast<int>(lists[k].size());
            // Fields naming an existing entry, or -1, keep their value; only new-entry references
            // are renumbered.
            if (at >= 0)
                field = std::to_string(position[k][at]);
        }
        newRecords.push_back(importedRecordLine(key, stored));
        for (const std::string& note : rec.notes)
            newNotes.push_back(key + "|" + note);
    }
    if (progress && !progress->step(seen))
        return cancelled;

    // The shown record's edits go to the files, as with an add; an unchanged
    // record is written as it was read.
    storeShownEdits(st);

    // Copies are extended, so st's own lists are not touched before the write itself is made.
    StringList records = st.RecordList, notes = st.NoteList, entries = st.EntryList;
    UndoStep step;
    step.kind = UndoStep::Kind::Added;
    step.label = "Import";
    ImportDone done;
    done.first = records.count();
    for (std::string& line : newRecords) {
        records.add(std::move(line));
        // Each undo entry pairs the index the line lands at with its text.
        step.records.emplace_back(records.count() - 1, records.lines().back());
    }
    for (std::string& line : newNotes) {
        notes.add(std::move(line));
        step.notes.emplace_back(notes.count() - 1, notes.lines().back());
    }
    done.count = static_cast<int>(newRecords.size());
    if (writeEntries)
        for (int k = 0; k < 5; ++k)
            for (const std::string& text : added[k])
                entries.add(std::to_string(k + 1) + "|" + text);

    std::vector<std::pair<const StringList*, const char*>> others;
    if (writeEntries)
        others.push_back({&entries, "a1.pvd"});
    replaceCollection(st, records, notes, others);

    if (writeEntries) {
        st.EntryList = std::move(entries);
        for (int k = 0; k < 5; ++k)
            for (const std::string& text : added[k])
                pickList(st.ui, k)->addItem(text);
        done.entriesAdded = static_cast<int>(newEntries);
    }
    // An import that added no record keeps no undo step and leaves the shown record where it was.
    if (done.count > 0) {
        // The entries stay when the import is taken back: positions must not move.
        st.history.record(std::move(step));
        st.ui.recordslide->setMax(st.RecordList.count() - 1);
        // The slider moves silently and the record is shown by hand, because the shown edits were
        // already stored above.
        st.ui.recordslide->setPositionSilently(done.first);
        st.currentIndex = done.first;
        showCurrentRecord(st);
    }
    return done;
}

} // namespace bw
