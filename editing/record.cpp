#include "editing/record.h"

#include "editing/noteindex.h"
#include "editing/picklists.h"
#include "editing/validation.h"
#include "pictures/pictureref.h"
#include "pictures/showpicture.h"
#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/fieldtext.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace bw {

namespace {

const char* const MissingPicture = "Your picture isn't there any more!";
const char* const DeleteReference = " Would you like to delete the reference?";

// Puts one index field into its list. A field that is no whole number leaves
// the list without a selection and the snapshot at -1, so that the record can
// still be shown and stored as itself; the error is raised by the caller once
// the whole record is on screen.
void showIndexField(IComboBox& list, const std::string& field, int& shown,
                    std::optional<std::string>& badField)
{
    int value = -1;
    if (!tryStrToInt(field, value)) {
        if (!badField)
            badField = field;
    }
    list.setItemIndex(value);
    shown = value;
    list.setUnknownEntryHint(namesNoEntry(list, value) ? unknownEntryHint(value) : std::string());
}

// The list shows no entry only because the record names one it lacks: that
// is no edit, and the stored position stays.
bool keptUnknown(const IComboBox& list, int shown)
{
    return list.itemIndex() < 0 && namesNoEntry(list, shown);
}

bool pickChanged(const IComboBox& list, int shown)
{
    return list.itemIndex() != shown && !keptUnknown(list, shown);
}

void showNotes(MainState& st, const std::string& key)
{
    // Taken before the memo is touched: its change handler runs inside.
    std::vector<std::string> texts;
    for (std::size_t i : noteKeys().linesOf(st.NoteList, std::span(&key, 1)))
        texts.push_back(splitField(st.NoteList.lines()[i], 1));
    st.trackNoteEdits = false;
    st.ui.memo->clear();
    for (const std::string& text : texts)
        st.ui.memo->addLine(text);
    st.trackNoteEdits = true;
}

void showPicture(MainState& st)
{
    if (st.picturePath.empty())
        return;
    // A folder or a device is no picture.
    if (isRegularFile(st.picturePath)) {
        loadPictureIntoBox(st, st.picturePath);
        return;
    }
    const Answer answer = st.sys.boxes->show(MsgKind::Confirm, std::string(MissingPicture) + DeleteReference,
                                             MsgButtons::YesNo);
    // The record line itself changes only at its next store.
    if (answer == Answer::Yes) {
        st.picturePath.clear();
        st.pictureField.clear();
    }
}

} // namespace

void showCurrentRecord(MainState& st)
{
    // Read before anything changes: an index without a record leaves the
    // window as it was.
    const std::string line(st.RecordList.at(st.currentIndex));
    const auto field = [&line](int f) { return splitField(line, f); };
    const MainControls& ui = st.ui;
    ShownSnapshot& shown = st.shown;

    ui.rlabel->setCaption("Record " + std::to_string(st.currentIndex + 1) + " of " +
                          std::to_string(st.RecordList.count()));
    clearPictureBox(st);

    const auto showText = [&](IEdit& edit, int f, std::string& snapshot) {
        snapshot = field(f);
        edit.setText(snapshot);
    };
    showText(*ui.nameedit, FName, shown.name);
    showText(*ui.styleedit, FStyle, shown.style);
    showText(*ui.bdayedit, FBirthday, shown.birthday);
    showText(*ui.rdayedit, FRetired, shown.retired);
    showText(*ui.pdayedit, FPurchaseDate, shown.purchaseDate);
    showText(*ui.sdayedit, FSellDate, shown.sellDate);

    const auto showMoney = [&](IEdit& edit, int f, std::string& snapshot) {
        snapshot = field(f);
        if (snapshot.empty())
            snapshot = "0.00";
        edit.setText(snapshot);
    };
    showMoney(*ui.buyedit, FPurchasePrice, shown.purchasePrice);
    showMoney(*ui.selledit, FSellPrice, shown.sellPrice);
    showMoney(*ui.valedit, FMarketValue, shown.marketValue);

    std::optional<std::string> badField;
    showIndexField(*ui.mfglist, field(FManufacturer), shown.manufacturer, badField);
    showIndexField(*ui.genlist, field(FGeneration), shown.generation, badField);
    showIndexField(*ui.condlist1, field(FGeneralCondition), shown.generalCondition, badField);
    showIndexField(*ui.condlist2, field(FHangTagCondition), shown.hangTagCondition, badField);
    showIndexField(*ui.condlist3, field(FTushTagCondition), shown.tushTagCondition, badField);

    showNotes(st, field(FKey));

    ui.hscroll->setVisible(false);
    ui.vscroll->setVisible(false);

    st.picturePath = picturePathFromField(field(FPicture), st.appDir);
    st.pictureField = fieldToStore(field(FPicture), st.picturePath);
    showPicture(st);

    if (badField)
        throwNotInteger(*badField);
}

bool isRecordModified(const MainState& st)
{
    const MainControls& ui = st.ui;
    const ShownSnapshot& shown = st.shown;
    return ui.nameedit->text() != shown.name || ui.styleedit->text() != shown.style ||
           ui.bdayedit->text() != shown.birthday || ui.rdayedit->text() != shown.retired ||
           ui.pdayedit->text() != shown.purchaseDate || ui.sdayedit->text() != shown.sellDate ||
           ui.buyedit->text() != shown.purchasePrice || ui.selledit->text() != shown.sellPrice ||
           ui.valedit->text() != shown.marketValue || pickChanged(*ui.mfglist, shown.manufacturer) ||
           pickChanged(*ui.genlist, shown.generation) || pickChanged(*ui.condlist1, shown.generalCondition) ||
           pickChanged(*ui.condlist2, shown.hangTagCondition) ||
           pickChanged(*ui.condlist3, shown.tushTagCondition) || !st.picturePath.empty();
}

void storeCurrentRecord(MainState& st)
{
    const MainControls& ui = st.ui;
    const std::string_view old = st.RecordList.at(st.currentIndex);
    std::string line = splitField(old, FKey);
    // Whatever the controls hold, no text splits the line.
    const auto add = [&line](const std::string& value) {
        line += '|';
        line += asFieldText(value);
    };
    // Without a1.pvd (missing, older than a3.pvd, unreadable) the added
    // entries are missing from the lists, so a position naming one shows no
    // selection; it is kept as it was unless the user picks an entry.
    const bool entriesUnread = st.unreadFiles.count("a1.pvd") != 0;
    const auto addIndex = [&](const IComboBox& list, int field) {
        const int index = list.itemIndex();
        int stored = -1;
        const bool keep =
            index < 0 &&
            (entriesUnread || (tryStrToInt(splitField(old, field), stored) && namesNoEntry(list, stored)));
        add(keep ? splitField(old, field) : std::to_string(index));
    };
    add(ui.nameedit->text());
    add(ui.styleedit->text());
    add(ui.bdayedit->text());
    add(ui.rdayedit->text());
    add(ui.pdayedit->text());
    add(ui.sdayedit->text());
    add(ui.buyedit->text());
    add(ui.selledit->text());
    add(ui.valedit->text());
    addIndex(*ui.mfglist, FManufacturer);
    addIndex(*ui.genlist, FGeneration);
    addIndex(*ui.condlist1, FGeneralCondition);
    addIndex(*ui.condlist2, FHangTagCondition);
    addIndex(*ui.condlist3, FTushTagCondition);
    add(st.pictureField);
    st.RecordList.set(st.currentIndex, std::move(line));
}

void writeBackNotes(MainState& st)
{
    // The key is read first: if there is no record, the flag stays set and
    // the typed notes are not thrown away.
    const std::string key = getField(st.RecordList, st.currentIndex, FKey);
    st.notesChanged = false;
    takeNotesOf(st, std::span(&key, 1));
    const std::vector<std::string> texts = st.ui.memo->lines();
    for (const std::string& text : texts)
        st.NoteList.add(key + "|" + asFieldText(text));
    noteKeys().followAdded(st.NoteList, key, texts.size());
}

std::vector<std::pair<int, std::string>> takeNotesOf(MainState& st, std::span<const std::string> keys)
{
    NoteKeys& index = noteKeys();
    const std::vector<std::size_t> removed = index.linesOf(st.NoteList, keys);
    std::vector<std::pair<int, std::string>> taken;
    taken.reserve(removed.size());
    for (std::size_t i : removed)
        taken.emplace_back(static_cast<int>(i), st.NoteList.lines()[i]);
    st.NoteList.removeLines(removed);
    index.followRemoval(st.NoteList, removed);
    return taken;
}

void memoChange(MainState& st)
{
    if (st.trackNoteEdits)
        st.notesChanged = true;
}

void storeShownEdits(MainState& st)
{
    if (st.RecordList.empty() || !(isRecordModified(st) || st.notesChanged))
        return;
    normalizeMoneyFields(st);
    if (st.notesChanged)
        writeBackNotes(st);
    storeCurrentRecord(st);
}

} // namespace bw
