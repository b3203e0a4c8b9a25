#include "restore/restorebackup.h"

#include <algorithm>
#include <map>

#include "editing/record.h"
#include "editing/savedelete.h"
#include "editing/validation.h"
#include "state/collectionfiles.h"

namespace bw {

namespace {

// The time part of a copy's name: "2026-12-11_15-30-12" of
// "a3.pvd.2026-12-11_15-30-12.42" (a3 and a4 are numbered each on its own),
// or the day of a day's copy.
std::string stampOf(const std::string& entry, std::size_t nameSize)
{
    return entry.substr(nameSize + 1, std::min<std::size_t>(19, entry.size() - nameSize - 1));
}

std::string counted(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::vector<BackupCopy> listBackups(const MainState& st)
{
    const Path folder = backupFolder(st);
    // Both come as the day's copies by date, then the writes' copies in the
    // order they were made.
    const std::vector<std::string> records = backupsOf(folder, "a3.pvd");
    const std::vector<std::string> notes = backupsOf(folder, "a4.pvd");
    const std::size_t nameSize = std::string("a3.pvd").size();
    // One write copies a3 and a4 under one time: the k-th newest a3 copy of a
    // time goes with the k-th newest a4 copy of that time.
    std::map<std::string, std::vector<std::string>> notesAt;
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
        notesAt[stampOf(*it, nameSize)].push_back(*it);
    std::map<std::string, std::size_t> taken;
    std::vector<BackupCopy> copies;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        BackupCopy c;
        c.file = *it;
        c.stamp = stampOf(c.file, nameSize);
        c.when = c.stamp.substr(0, 10);
        if (c.stamp.size() >= 19)
            c.when += " " + c.stamp.substr(11, 2) + ":" + c.stamp.substr(14, 2) + ":" + c.stamp.substr(17, 2);
        const auto& partners = notesAt[c.stamp];
        const std::size_t k = taken[c.stamp]++;
        if (k < partners.size())
            c.partnerFile = partners[k];
        c.partner = !c.partnerFile.empty();
        try {
            StringList list;
            list.loadFromFile(folder / c.file);
            c.records = list.count();
            if (c.partner) {
                list.loadFromFile(folder / c.partnerFile);
                c.noteLines = list.count();
            }
        } catch (const std::exception&) {
            continue;
        }
        copies.push_back(std::move(c));
    }
    // A day's copy was made before that day's first write: after the writes'
    // copies of its day. Among the writes' copies, the order they were made
    // decides (the clock may have been set back).
    std::vector<BackupCopy> days, writes, merged;
    for (auto& c : copies)
        (c.stamp.size() == 10 ? days : writes).push_back(std::move(c));
    std::size_t d = 0;
    for (auto& w : writes) {
        while (d < days.size() && days[d].stamp > w.stamp.substr(0, 10))
            merged.push_back(std::move(days[d++]));
        merged.push_back(std::move(w));
    }
    while (d < days.size())
        merged.push_back(std::move(days[d++]));
    copies = std::move(merged);
    return copies;
}

bool restoreBackup(MainState& st, const BackupCopy& copy)
{
    StringList records, notes;
    records.loadFromFile(backupFolder(st) / copy.file);
    if (copy.partner)
        notes.loadFromFile(backupFolder(st) / copy.partnerFile);
    if (st.sys.boxes->show(MsgKind::Confirm,
                           "Replace the collection with the copy of " + copy.when + " (" +
                               counted(records.count(), "record", "records") + ", " +
                               counted(notes.count(), "note line", "note lines") +
                               ")? The files as they are now are kept in the backups folder.",
                           MsgButtons::YesNoDefaultNo) != Answer::Yes)
        return false;
    if (!copy.partner && st.sys.boxes->show(MsgKind::Confirm,
                                            "The notes file of the copy of " + copy.when +
                                                " is missing. Restore its records without any notes?",
                                            MsgButtons::YesNoDefaultNo) != Answer::Yes)
        return false;
    confirmOverwrite(st, {"a3.pvd", "a4.pvd"});
    // The shown record's edits belong to the collection that is kept as a
    // backup and that Ctrl+Z brings back.
    storeShownEdits(st);
    replaceCollection(st, records, notes);
    // records and notes now hold the collection the restore replaced.
    UndoStep step;
    step.kind = UndoStep::Kind::Replaced;
    step.label = "Restore";
    for (int i = 0; i < records.count(); ++i)
        step.records.emplace_back(i, records.at(i));
    for (int i = 0; i < notes.count(); ++i)
        step.notes.emplace_back(i, notes.at(i));
    st.history.record(std::move(step));
    showRecordAt(st, 0);
    return true;
}

} // namespace bw
