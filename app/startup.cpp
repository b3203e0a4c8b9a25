#include "app/startup.h"

#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "editing/noteindex.h"
#include "editing/picklists.h"
#include "editing/record.h"
#include "pictures/showpicture.h"
#include "platform/error.h"
#include "platform/guard.h"
#include "state/collectionfiles.h"
#include "state/historyfile.h"
#include "state/loadapart.h"
#include "state/pairmarker.h"

namespace bw {

void FormCreate(MainState& st, const Path& programPath)
{
    clearPictureBox(st);
    st.appDir = appDirFromProgramPath(programPath);
    st.sys.windows->showDidYouKnow(st.appDir);

    // Each step runs even when one before it failed, so that a broken
    // settings or entries file does not hide the collection; every error is
    // shown, in one box, once everything that could be loaded is on screen.
    std::vector<std::string> errors;
    std::exception_ptr otherError;
    const auto step = [&](auto&& work) {
        try {
            work();
        } catch (const std::exception& e) {
            errors.emplace_back(errorBoxText(e));
        } catch (...) {
            if (!otherError)
                otherError = std::current_exception();
        }
    };
    step([&] { st.dateOrder = readDateOrder(st.appDir); });
    st.newRecordAdded = false;
    const std::size_t loadErrors = errors.size();
    int unknown = 0;
    RecordKeys recordKeys;
    HistoryReadAhead historyAhead;
    const auto loadLists = [&] {
        fillBuiltInEntries(st);
        st.RecordList.clear();
        st.NoteList.clear();
        st.EntryList.clear();
        st.ui.bdayedit->setText("03121998");
        // The notes, the largest file, load on a thread of their own while
        // the rest load here; errors are told in the files' order.
        NoteIndexAhead noteIndex;
        LoadApart notes(st, st.NoteList, "a4.pvd", &noteIndex);
        step([&] {
            loadDataFile(st, st.EntryList, "a1.pvd");
            appendUserEntries(st);
        });
        std::exception_ptr recordsError;
        // Counted as the records are read.
        EntryNamingCounter namingNoEntry(st);
        try {
            loadDataFile(st, st.RecordList, "a3.pvd", &namingNoEntry);
            unknown = namingNoEntry.records();
        } catch (...) {
            recordsError = std::current_exception();
            unknown = 0;
        }
        // The notes, mostly the largest file, may still be loading: before
        // going on, this thread puts in place the memory for their last bytes.
        notes.help();
        try {
            recordKeys = RecordKeys(st.RecordList);
        } catch (const std::bad_alloc&) {
            // Copied again when the history is read.
        }
        historyAhead = readHistoryAhead(st.appDir);
        step([&] { notes.finish(); });
        step([&] {
            if (recordsError)
                std::rethrow_exception(recordsError);
        });
    };
    loadLists();
    // A save cut short between its files: the files that belong together are
    // brought back from the save's own new files before those are cleared.
    // The loads just hashed what they read; a file they could not read
    // leaves nothing to judge.
    std::vector<std::string> restored;
    const std::vector<std::string> torn = checkPair(
        st.appDir, backupFolder(st),
        [&](const std::string& name, std::uint64_t& hash) {
            // a5.pvd was just read ahead, and hashed as it was.
            if (name == kHistoryFile && historyAhead.read) {
                if (historyAhead.error)
                    return false;
                hash = historyAhead.state.exists ? historyAhead.state.contentHash : 0;
                return true;
            }
            if (name != "a1.pvd" && name != "a3.pvd" && name != "a4.pvd")
                return markerHashOf(st.appDir / name, hash);
            if (st.unreadFiles.count(name))
                return false;
            const auto loaded = st.onDisk.find(name);
            if (loaded == st.onDisk.end() || (loaded->second.exists && loaded->second.contentHash == 0))
                return markerHashOf(st.appDir / name, hash);
            hash = loaded->second.exists ? loaded->second.contentHash : 0;
            return true;
        },
        &restored);
    // What is shown is what is now on disk.
    if (!restored.empty()) {
        errors.resize(loadErrors);
        loadLists();
    }
    // Only one run holds the folder, so any new file beside a data file was
    // left by a run that was killed while writing.
    removeLeftoverTempFiles({dataFilePath(st.appDir, "a1.pvd"), dataFilePath(st.appDir, "a3.pvd"),
                             dataFilePath(st.appDir, "a4.pvd"), dataFilePath(st.appDir, "a5.pvd"),
                             st.appDir / kPairMarker});
    step([&] { loadHistory(st, std::move(recordKeys), std::move(historyAhead)); });
    st.ui.recordslide->setMin(0);
    if (st.RecordList.empty()) {
        // Missing or empty a3.pvd: the No records state.
        st.ui.recordslide->setMax(0);
        st.ui.rlabel->setCaption("No Records.");
    } else {
        st.currentIndex = 0;
        // The range is set before the record is shown so that it is right
        // even when the record shows with an error.
        st.ui.recordslide->setMax(st.RecordList.count() - 1);
        step([&] { showCurrentRecord(st); });
    }
    if (unknown)
        st.sys.boxes->show(MsgKind::Warning,
                           unknownEntriesWarning(dataFilePath(st.appDir, "a1.pvd"), unknown), MsgButtons::Ok);
    if (!torn.empty())
        st.sys.boxes->show(MsgKind::Warning, pairWarning(torn), MsgButtons::Ok);
    if (otherError)
        std::rethrow_exception(otherError);
    if (!errors.empty()) {
        std::string all = errors.front();
        for (std::size_t i = 1; i < errors.size(); ++i)
            all += "\n" + errors[i];
        throw PlatformError(all);
    }
}

void FormClose(MainState& st)
{
    confirmOverwrite(st, {"a3.pvd", "a4.pvd", "a5.pvd"});
    if (!st.RecordList.empty()) {
        // Notes typed since the last write-back are kept, not dropped.
        if (st.notesChanged)
            writeBackNotes(st);
        storeCurrentRecord(st);
    }
    saveCollection(st);
}

bool sessionEnd(MainState& st) noexcept
{
    if (st.sessionEnded)
        return false;
    bool written = false;
    try {
        if (!changedOnDisk(st, {"a3.pvd", "a4.pvd"})) {
            // No box may wait for an answer that will not come.
            st.backupFailureShown = true;
            if (!st.RecordList.empty()) {
                if (st.notesChanged)
                    writeBackNotes(st);
                storeCurrentRecord(st);
            }
            saveCollection(st);
            written = true;
        }
    } catch (...) {
    }
    st.sessionEnded = true;
    return written;
}

void helpbuttonClick(MainState& st)
{
    st.sys.desktop->openDocument(st.appDir / "docs" / "wickhelp.htm");
}

} // namespace bw
