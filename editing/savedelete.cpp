#include "editing/savedelete.h"

#include <algorithm>
#include <set>
#include <span>

#include "editing/record.h"
#include "pictures/showpicture.h"
#include "state/collectionfiles.h"

namespace bw {

namespace {

// A collection that has become empty looks like one that started empty.
void showNoRecordsState(MainState& st)
{
    MainControls& ui = st.ui;
    st.currentIndex = 0;
    st.picturePath.clear();
    st.pictureField.clear();
    st.shown = ShownSnapshot{};
    st.trackNoteEdits = false;
    st.notesChanged = false;
    ui.rlabel->setCaption("No Records.");
    ui.recordslide->setPositionSilently(0);
    ui.recordslide->setMax(0);
    for (IEdit* e : {ui.nameedit, ui.styleedit, ui.bdayedit, ui.rdayedit, ui.pdayedit, ui.sdayedit,
                     ui.buyedit, ui.valedit, ui.selledit})
        e->setText("");
    for (IComboBox* c : {ui.mfglist, ui.genlist, ui.condlist1, ui.condlist2, ui.condlist3})
        c->setItemIndex(0);
    ui.memo->clear();
    clearPictureBox(st);
}

// After both files are written and read back: the first record, or the empty
// state.
void showFirstRecord(MainState& st)
{
    if (st.RecordList.empty()) {
        showNoRecordsState(st);
        return;
    }
    st.currentIndex = 0;
    showCurrentRecord(st);
    st.ui.recordslide->setPosition(0);
    st.ui.recordslide->setMax(st.RecordList.count() - 1);
}

// A dropped record that held more than its key and the values a blank record
// gets: losing it unseen would lose the user's work.
bool holdsSomething(const std::string& line, const std::set<std::string>& keysWithNotes)
{
    if (keysWithNotes.count(splitField(line, FKey)))
        return true;
    for (int f = FStyle; f <= FMarketValue; ++f) {
        const std::string v = splitField(line, f);
        if (!v.empty() && v != "0.00")
            return true;
    }
    for (int f = FManufacturer; f <= FTushTagCondition; ++f) {
        const std::string v = splitField(line, f);
        if (v != "0" && v != "-1" && !v.empty())
            return true;
    }
    return splitField(line, FPicture).size() > 3;
}

// After an error part-way through: the window, currentIndex and the slider
// agree with RecordList again, so no later store lands on another record.
void realign(MainState& st) noexcept
{
    try {
        if (st.RecordList.empty()) {
            showNoRecordsState(st);
            return;
        }
        if (st.currentIndex < 0 || st.currentIndex >= st.RecordList.count())
            st.currentIndex = 0;
        st.ui.recordslide->setPositionSilently(0);
        st.ui.recordslide->setMax(st.RecordList.count() - 1);
        st.ui.recordslide->setPositionSilently(st.currentIndex);
        showCurrentRecord(st);
    } catch (...) {
        // The first error is the one the user sees.
    }
}

template <class Step> void withRealignOnError(MainState& st, Step step)
{
    try {
        step();
    } catch (...) {
        realign(st);
        throw;
    }
}

// Writes both lists and reads them back. A failed read keeps the list as
// written.
void writeAndReload(MainState& st)
{
    saveCollection(st);
    reloadDataFile(st, st.RecordList, "a3.pvd");
    reloadDataFile(st, st.NoteList, "a4.pvd");
}

} // namespace

void showRecordAt(MainState& st, int index)
{
    if (st.RecordList.empty()) {
        showNoRecordsState(st);
        return;
    }
    st.currentIndex = std::clamp(index, 0, st.RecordList.count() - 1);
    showCurrentRecord(st);
    st.ui.recordslide->setPositionSilently(0);
    st.ui.recordslide->setMax(st.RecordList.count() - 1);
    st.ui.recordslide->setPositionSilently(st.currentIndex);
}

void savebuttClick(MainState& st)
{
    confirmOverwrite(st, {"a3.pvd", "a4.pvd", "a5.pvd"});
    withRealignOnError(st, [&] {
        if (!st.RecordList.empty()) {
            storeCurrentRecord(st);
            if (st.notesChanged && !getField(st.RecordList, st.currentIndex, FName).empty())
                writeBackNotes(st);
        }
        // Drop every unnamed record with all note lines of its key.
        UndoStep step;
        step.kind = UndoStep::Kind::Removed;
        step.label = "Save";
        std::set<std::string> dropped;
        for (int i = 0; i < st.RecordList.count(); ++i) {
            const std::string_view line = st.RecordList.lines()[static_cast<std::size_t>(i)];
            if (fieldView(line, FName).empty()) {
                step.records.emplace_back(i, line);
                dropped.emplace(fieldView(line, FKey));
            }
        }
        if (!dropped.empty()) {
            const std::vector<std::string> keys(dropped.begin(), dropped.end());
            step.notes = takeNotesOf(st, keys);
            st.RecordList.removeIf([](std::string_view line) { return fieldView(line, FName).empty(); });
        }
        writeAndReload(st);
        showFirstRecord(st);
        if (step.records.empty())
            return;
        std::set<std::string> keysWithNotes;
        for (const auto& [index, line] : step.notes)
            keysWithNotes.insert(splitField(line, FKey));
        int holding = 0;
        for (const auto& [index, line] : step.records)
            holding += holdsSomething(line, keysWithNotes);
        st.history.record(std::move(step));
        if (holding > 0)
            st.sys.boxes->show(MsgKind::Information,
                               std::to_string(holding) + (holding == 1 ? " record" : " records") +
                                   " without a name, holding other fields or notes, " +
                                   (holding == 1 ? "was" : "were") + " removed by the save. Ctrl+Z brings " +
                                   (holding == 1 ? "it" : "them") + " back.",
                               MsgButtons::Ok);
    });
}

void deletebuttonClick(MainState& st)
{
    // Nothing is shown, so there is nothing to delete.
    if (st.RecordList.empty())
        return;
    if (st.sys.boxes->show(MsgKind::Confirm,
                           "Are you sure you want to delete " + st.ui.nameedit->text() + " ?",
                           MsgButtons::YesNoDefaultNo) != Answer::Yes)
        return;
    confirmOverwrite(st, {"a3.pvd", "a4.pvd", "a5.pvd"});
    withRealignOnError(st, [&] {
        const std::string key = getField(st.RecordList, st.currentIndex, FKey);
        UndoStep step;
        step.kind = UndoStep::Kind::Removed;
        step.label = "Delete of " + st.ui.nameedit->text();
        // Only this record: another one sharing its key (a hand-edited
        // file) takes its notes with it, as before, but is not put back.
        step.records = {{st.currentIndex, std::string(st.RecordList.at(st.currentIndex))}};
        step.notes = takeNotesOf(st, std::span(&key, 1));
        st.RecordList.remove(st.currentIndex);
        // Both files are replaced together, so the notes never outlive their
        // record on disk.
        writeAndReload(st);
        showFirstRecord(st);
        st.history.record(std::move(step));
    });
}

} // namespace bw
