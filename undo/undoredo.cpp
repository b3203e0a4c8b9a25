/*
 * Undo and redo run the same step in opposite directions over two stacks of undo steps. A step
 * first confirms overwriting a3.pvd and a4.pvd and stores the shown record's edits. It then works
 * on copies of the records and notes, replaces the collection with them, and moves the step to the
 * other stack, holding what the reverse step needs.
 */
#include "undo/undoredo.h"

#include "editing/record.h"
#include "editing/savedelete.h"
#include "editing/validation.h"
#include "state/collectionfiles.h"

namespace bw {

namespace {

void step(MainState& st, bool undo)
{
    auto& from = undo ? st.history.done : st.history.undone;
    auto& to = undo ? st.history.undone : st.history.done;
    if (from.empty())
        return;
    confirmOverwrite(st, {"a3.pvd", "a4.pvd"});
    // The shown record's edits go to the files, as with an add; an unchanged
    // record is written as it was read.
    storeShownEdits(st);
    UndoStep taken = from.back();
    StringList records = st.RecordList, notes = st.NoteList;
    // Undo of a removal and redo of any other non-replacement kind put lines back; the opposite
    // pairs take lines out, and a replacement is handled on its own.
    const bool putBack = (taken.kind == UndoStep::Kind::Removed) == undo;
    int show = 0;
    if (taken.kind == UndoStep::Kind::Replaced) {
        // The two collections trade places.
        UndoStep other = taken;
        // The step built here holds the whole current collection, so the reverse step restores it.
        other.records.clear();
        other.notes.clear();
        for (int i = 0; i < records.count(); ++i)
            other.records.emplace_back(i, records.at(i));
        for (int i = 0; i < notes.count(); ++i)
            other.notes.emplace_back(i, notes.at(i));
        records.clear();
        notes.clear();
        putBackLines(taken, records, notes);
        taken = std::move(other);
    } else if (putBack) {
        show = putBackLines(taken, records, notes);
    } else {
        // What they hold now is what a later put-back brings.
        std::vector<std::string> keys;
        for (const auto& [index, line] : taken.records)
            keys.push_back(splitField(line, FKey));
        taken = linesOfKeys(taken.kind, taken.label, keys, records, notes);
        show = takeOutLines(taken, records, notes);
    }
    replaceCollection(st, records, notes);
    from.pop_back();
    to.push_back(std::move(taken));
    // The index to show is clamped to at least 0 and at most the last record.
    showRecordAt(st, show < 0 ? 0 : std::min(show, st.RecordList.count() - 1));
}

} // namespace

std::string undoText(const MainState& st)
{
    return st.history.done.empty() ? std::string() : "Undo " + st.history.done.back().label;
}

std::string redoText(const MainState& st)
{
    return st.history.undone.empty() ? std::string() : "Redo " + st.history.undone.back().label;
}

void undoClick(MainState& st)
{
    step(st, true);
}

void redoClick(MainState& st)
{
    step(st, false);
}

} // namespace bw
