#include "restore/restorebackup.h"

#include <algorithm>

#include "editing/record.h"
#include "editing/savedelete.h"
#include "editing/validation.h"
#include "state/collectionfiles.h"

namespace bw {

namespace {

Path copyPath(const MainState& st, const char* name, const std::string& stamp)
{
    return backupFolder(st) / (std::string(name) + "." + stamp);
}

std::string counted(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::vector<BackupCopy> listBackups(const MainState& st)
{
    const Path folder = backupFolder(st);
    const std::vector<std::string> notes = backupsOf(folder, "a4.pvd");
    std::vector<BackupCopy> copies;
    for (const std::string& entry : backupsOf(folder, "a3.pvd")) {
        BackupCopy c;
        c.stamp = entry.substr(std::string("a3.pvd.").size());
        c.when = c.stamp.substr(0, 10);
        if (c.stamp.size() >= 19)
            c.when += " " + c.stamp.substr(11, 2) + ":" + c.stamp.substr(14, 2) + ":" + c.stamp.substr(17, 2);
        if (c.stamp.size() > 19)
            c.when += " (" + c.stamp.substr(20) + ")";
        try {
            StringList list;
            list.loadFromFile(folder / entry);
            c.records = list.count();
            c.partner = std::binary_search(notes.begin(), notes.end(), "a4.pvd." + c.stamp);
            if (c.partner) {
                list.loadFromFile(folder / ("a4.pvd." + c.stamp));
                c.noteLines = list.count();
            }
        } catch (const std::exception&) {
            continue;
        }
        copies.push_back(std::move(c));
    }
    // A day's copy was made before that day's first write: after the stamped
    // ones of its day, newest first.
    std::sort(copies.begin(), copies.end(), [](const BackupCopy& a, const BackupCopy& b) {
        const std::string da = a.stamp.substr(0, 10), db = b.stamp.substr(0, 10);
        if (da != db)
            return da > db;
        if ((a.stamp.size() == 10) != (b.stamp.size() == 10))
            return b.stamp.size() == 10;
        if (a.stamp.size() != b.stamp.size())
            return a.stamp.size() > b.stamp.size();
        return a.stamp > b.stamp;
    });
    return copies;
}

bool restoreBackup(MainState& st, const BackupCopy& copy)
{
    StringList records, notes;
    records.loadFromFile(copyPath(st, "a3.pvd", copy.stamp));
    if (copy.partner)
        notes.loadFromFile(copyPath(st, "a4.pvd", copy.stamp));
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
    if (!st.RecordList.empty() && (isRecordModified(st) || st.notesChanged)) {
        normalizeMoneyFields(st);
        if (st.notesChanged)
            writeBackNotes(st);
        storeCurrentRecord(st);
    }
    saveDataFiles(st, {{&records, "a3.pvd"}, {&notes, "a4.pvd"}});
    UndoStep step;
    step.kind = UndoStep::Kind::Replaced;
    step.label = "Restore";
    for (int i = 0; i < st.RecordList.count(); ++i)
        step.records.emplace_back(i, st.RecordList.at(i));
    for (int i = 0; i < st.NoteList.count(); ++i)
        step.notes.emplace_back(i, st.NoteList.at(i));
    st.RecordList = std::move(records);
    st.NoteList = std::move(notes);
    st.history.record(std::move(step));
    showRecordAt(st, 0);
    return true;
}

} // namespace bw
