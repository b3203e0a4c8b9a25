#include "state/collectionfiles.h"

#include "platform/error.h"
#include "state/historyfile.h"
#include "state/pairmarker.h"

namespace bw {

namespace {

bool changedOnDisk(MainState& st, const std::string& name)
{
    const auto known = st.onDisk.find(name);
    // A file this run never read is not its to judge.
    if (known == st.onDisk.end())
        return false;
    return !sameContent(dataFilePath(st.appDir, name), known->second);
}

// Every list to its file in one write, keeping backups of what it replaces.
void writeTogether(MainState& st, const std::vector<std::pair<const StringList*, const char*>>& lists)
{
    // Each list goes to its file as it is made, never joined whole. The
    // marker is made last, from the hashes the lists' files were written
    // with, and put in place first (it is bookkeeping), so that a step cut
    // short after it shows which files still hold their old version.
    std::vector<FileWrite> all;
    all.reserve(lists.size() + 1);
    std::vector<PairEntry> hashes;
    std::vector<bool> unknownBefore;
    for (const auto& [list, name] : lists) {
        FileWrite& f = all.emplace_back();
        f.path = dataFilePath(st.appDir, name);
        f.produce = [list = list](ByteSink& sink) { list->writeTo(sink); };
        PairEntry& e = hashes.emplace_back();
        e.name = name;
        // What is there now: as this run last knew it, else read.
        const auto known = st.onDisk.find(name);
        bool unknown = false;
        if (known != st.onDisk.end() && (known->second.contentHash != 0 || !known->second.exists))
            e.before = known->second.contentHash;
        else
            unknown = !markerHashOf(f.path, e.before);
        // Unknown: the marker then claims nothing for it.
        unknownBefore.push_back(unknown);
    }
    const std::vector<PairEntry> marked = readPairMarker(st.appDir);
    FileWrite& marker = all.emplace_back();
    marker.path = st.appDir / kPairMarker;
    marker.bookkeeping = true;
    marker.produce = [&](ByteSink& sink) {
        for (std::size_t i = 0; i < hashes.size(); ++i) {
            hashes[i].hash = all[i].written.contentHash;
            if (unknownBefore[i])
                hashes[i].before = hashes[i].hash;
        }
        sink.append(nextPairMarker(marked, hashes));
    };
    BackupResult backups;
    const auto keep = [&](std::vector<FileWrite>& ready) {
        if (!st.keepBackups)
            return;
        std::vector<BackupSource> sources;
        for (std::size_t i = 0; i < lists.size(); ++i)
            sources.push_back({lists[i].second, ready[i].target});
        backups = makeBackups(backupFolder(st), sources, st.clock());
    };
    const auto warnOnce = [&] {
        if (backups.failure.empty() || st.backupFailureShown)
            return;
        st.backupFailureShown = true;
        st.sys.boxes->show(MsgKind::Warning,
                           "A backup copy of " + dataFilePath(st.appDir, backups.failedName).messageText() +
                               " could not be kept in " + backupFolder(st).messageText() +
                               ". The file is saved all the same.\n" + backups.failure,
                           MsgButtons::Ok);
    };
    const auto dataFile = [&all](std::size_t i) -> FileWrite& { return all[i]; };
    try {
        writeFilesAtomically(all, keep);
    } catch (...) {
        // Copies of files that were not replaced would only repeat them.
        std::vector<Path> stale;
        for (std::size_t i = 0; i < lists.size(); ++i)
            if (!dataFile(i).replaced)
                for (const auto& copy : backups.made)
                    if (copy.fileName().starts_with(std::string(lists[i].second) + "."))
                        stale.push_back(copy);
        discardBackups(stale);
        for (std::size_t i = 0; i < lists.size(); ++i)
            if (dataFile(i).replaced)
                st.onDisk[lists[i].second] = dataFile(i).written;
        // The warning says the file is saved; here it was not.
        throw;
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
        st.onDisk[lists[i].second] = dataFile(i).written;
        if (st.keepBackups)
            pruneBackups(backupFolder(st), lists[i].second);
    }
    warnOnce();
}

} // namespace

bool changedOnDisk(MainState& st, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (!st.unreadFiles.count(name) && changedOnDisk(st, std::string(name)))
            return true;
    return false;
}

void confirmOverwrite(MainState& st, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (st.unreadFiles.count(name) || !changedOnDisk(st, name))
            continue;
        const Path path = dataFilePath(st.appDir, name);
        const Answer answer =
            st.sys.boxes->show(MsgKind::Confirm,
                               "The file " + path.messageText() +
                                   " was changed by another program since Bindlewick last read or wrote it.\n"
                                   "Overwrite it?",
                               MsgButtons::YesNoDefaultNo);
        if (answer != Answer::Yes)
            throw Declined();
        // Yes stands for the file as it is now.
        st.onDisk[name] = fileStateOf(path);
    }
}

Path backupFolder(const MainState& st)
{
    return st.appDir / "backups";
}

void saveDataFiles(MainState& st, const std::vector<std::pair<const StringList*, const char*>>& all)
{
    if (st.sessionEnded)
        throw Declined();
    // The files before one that could not be read at start-up are written;
    // that one stops the write, as a failure to write it would.
    std::vector<std::pair<const StringList*, const char*>> lists;
    const char* unread = nullptr;
    for (const auto& entry : all) {
        if (st.unreadFiles.count(entry.second)) {
            unread = entry.second;
            break;
        }
        lists.push_back(entry);
    }
    // Asked again here: a date warning shown since the caller asked may have
    // left time for another program to change a file.
    for (const auto& entry : lists)
        confirmOverwrite(st, {entry.second});
    if (!lists.empty())
        writeTogether(st, lists);
    if (unread)
        throwUnreadFile(st, unread);
}

void throwUnreadFile(const MainState& st, const char* name)
{
    throwCannotCreate(dataFilePath(st.appDir, name),
                      "It could not be read when Bindlewick started, so it is left as it is.");
}

void saveDataFile(MainState& st, const StringList& list, const char* name)
{
    saveDataFiles(st, {{&list, name}});
}

namespace {

// unreadHistoryStops: an a5.pvd unread at start-up is told after the other
// files are written (a save); else it is passed over (an undo, an import or
// a restore, which must not stop half done).
void writeCollection(MainState& st, const std::vector<std::pair<const StringList*, const char*>>& others,
                     bool unreadHistoryStops)
{
    HistoryWrite history = prepareHistoryWrite(st);
    // a5.pvd mostly gets its new lines added after the step, from a journal
    // put in place before it; only a rewrite of the whole file is part of it.
    writeHistoryJournal(st, history);
    std::vector<std::pair<const StringList*, const char*>> lists = {{&st.RecordList, "a3.pvd"},
                                                                    {&st.NoteList, "a4.pvd"}};
    lists.insert(lists.end(), others.begin(), others.end());
    const bool historyUnread = st.unreadFiles.count(kHistoryFile) != 0;
    if (history.kind == HistoryWrite::Kind::Rewrite && (unreadHistoryStops || !historyUnread))
        lists.push_back({&history.onFile, kHistoryFile});
    try {
        saveDataFiles(st, lists);
    } catch (...) {
        historyNotWritten(st, history);
        throw;
    }
    if (historyUnread)
        return;
    historyWritten(st, history);
}

} // namespace

void saveCollection(MainState& st)
{
    writeCollection(st, {}, true);
}

void replaceCollection(MainState& st, StringList& records, StringList& notes,
                       const std::vector<std::pair<const StringList*, const char*>>& others)
{
    // The history is worked out from the run's lists, so the new ones stand
    // in for them while the step runs.
    std::swap(st.RecordList, records);
    std::swap(st.NoteList, notes);
    try {
        writeCollection(st, others, false);
    } catch (...) {
        std::swap(st.RecordList, records);
        std::swap(st.NoteList, notes);
        throw;
    }
}

void loadDataFile(MainState& st, StringList& list, const std::string& name, LineWatcher* watcher)
{
    try {
        loadListFile(list, st.appDir, name, &st.onDisk[name], watcher);
    } catch (...) {
        noteUnread(st, name);
        throw;
    }
}

void noteUnread(MainState& st, const std::string& name)
{
    st.onDisk.erase(name);
    st.unreadFiles.insert(name);
}

void reloadDataFile(MainState& st, StringList& list, const std::string& name)
{
    FileState state;
    const auto written = st.onDisk.find(name);
    if (written != st.onDisk.end())
        checkListFile(list, st.appDir, name, written->second, &state);
    else
        loadListFile(list, st.appDir, name, &state);
    st.onDisk[name] = state;
}

} // namespace bw
