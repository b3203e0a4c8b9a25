#include "state/historyfile.h"

#include <exception>
#include <string_view>

#include "platform/atomicfile.h"
#include "state/collectionfiles.h"
#include "state/historyjournal.h"
#include "state/valuehistory.h"
#include "store/record.h"

namespace bw {

namespace {

Path historyPath(const MainState& st)
{
    return dataFilePath(st.appDir, kHistoryFile);
}

// The tails when a5.pvd is still as the run left it and a line can be added.
const HistoryTails* appendableTails(const MainState& st)
{
    if (!st.valueHistory.tails())
        return nullptr;
    const HistoryTails& t = *st.valueHistory.tails();
    if (!t.appendable || t.revision != st.valueHistory.list().revision())
        return nullptr;
    FileState known = t.file;
    if (!sameContent(historyPath(st), known))
        return nullptr;
    return &t;
}

void rewrite(const MainState& st, const std::string& today, HistoryWrite& w)
{
    w.kind = HistoryWrite::Kind::Rewrite;
    w.changes.clear();
    w.known = nextValueHistory(st.valueHistory.list().lines(), st.RecordList, today);
    for (std::string& line : historyOnFile(w.known, st.RecordList))
        w.onFile.add(std::move(line));
}

// One line more in the history list, or in place of the key's last one.
void note(HistoryTails& t, StringList& list, int replaces, std::string line)
{
    if (replaces >= 0) {
        list.set(replaces, std::move(line));
        return;
    }
    HistoryTail& tail = t.byKey.at(historyKey(line), list.lines());
    list.add(std::move(line));
    tail.lastIndex = list.count() - 1;
    ++tail.lines;
}

// Moves the marks along with the edits of RecordList since they were made;
// an edited place gets kEditedMark. The marks are still right when the
// write then fails: an edited place is looked at again. False when they do
// not line up with the records (then every record is looked at).
bool followEdits(HistoryTails& t, const std::vector<StringList::Edit>& edits, std::size_t records)
{
    auto& marks = t.recordMarks;
    auto& lines = t.recordLines;
    if (marks.size() != lines.size())
        return false;
    for (const StringList::Edit& e : edits) {
        const auto at = static_cast<std::size_t>(e.index);
        if (e.kind == StringList::Edit::Insert && at <= marks.size()) {
            marks.insert(marks.begin() + static_cast<std::ptrdiff_t>(at), kEditedMark);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), 0);
        } else if (at >= marks.size()) {
            return false;
        } else if (e.kind == StringList::Edit::Set) {
            marks[at] = kEditedMark;
            lines[at] = 0;
        } else {
            marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(at));
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    return marks.size() == records;
}

// The marks after a write that added no line, or appended its lines.
void keepMarks(HistoryTails& t, HistoryWrite& w)
{
    if (w.followedEdits) {
        for (const auto& e : w.edited) {
            t.recordMarks[e.place] = e.mark;
            t.recordLines[e.place] = e.lines;
        }
    } else {
        t.recordMarks = std::move(w.recordMarks);
        t.recordLines = std::move(w.recordLines);
    }
    t.recordsRevision = w.recordsRevision;
}

} // namespace

HistoryWrite prepareHistoryWrite(MainState& st)
{
    HistoryWrite w;
    const std::string today = isoDay(st.clock());
    // An index that could not be built (memory) leaves the file as unknown
    // as an unread one, and is told as such.
    if (st.valueHistory.lost())
        st.unreadFiles.insert(kHistoryFile);
    // saveDataFiles refuses a file unread at start-up, once a3.pvd and a4.pvd are written.
    if (st.unreadFiles.count(kHistoryFile)) {
        w.kind = HistoryWrite::Kind::Rewrite;
        return w;
    }
    const HistoryTails* t = appendableTails(st);
    if (!t) {
        rewrite(st, today, w);
        return w;
    }
    const std::vector<std::string_view>& known = st.valueHistory.list().lines();
    const std::size_t count = st.RecordList.lines().size();
    w.recordsRevision = st.RecordList.revision();
    // Where the run followed every change of RecordList since the marks were
    // made, only the records edited since are looked at.
    HistoryTails& marked = *st.valueHistory.tails();
    if (marked.recordsRevision != 0)
        if (const auto edits = st.RecordList.editsSince(marked.recordsRevision))
            w.followedEdits = followEdits(marked, *edits, count);
    if (!w.followedEdits) {
        w.recordMarks.resize(count);
        w.recordLines.resize(count);
    }
    const auto keep = [&](std::size_t i, std::uint64_t mark, std::uint32_t lines) {
        if (w.followedEdits) {
            w.edited.push_back({i, mark, lines});
            return;
        }
        w.recordMarks[i] = mark;
        w.recordLines[i] = lines;
    };
    // The lines of the records that stay in a5.pvd; the rest are dead.
    std::uint64_t live = 0, added = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (w.followedEdits && t->recordMarks[i] != kEditedMark) {
            live += t->recordLines[i];
            continue;
        }
        const std::string_view record = st.RecordList.lines()[i];
        std::string_view key, value;
        keyAndValue(record, key, value);
        const std::uint64_t mark = recordMark(key, value);
        // Most records are where they were and as they were.
        if (!w.followedEdits && i < t->recordMarks.size() && t->recordMarks[i] == mark) {
            keep(i, mark, t->recordLines[i]);
            live += t->recordLines[i];
            continue;
        }
        const HistoryTail* found = t->byKey.find(key, known);
        if (!found) {
            // Lines of this key in the file, unread so far, would come back with it.
            if (t->dead(key)) {
                rewrite(st, today, w);
                return w;
            }
            if (value.empty()) {
                keep(i, mark, 0);
                continue;
            }
            w.changes.emplace_back(-1, std::string(key) + "|" + today + "|" + std::string(value));
            keep(i, mark, 1);
            ++added;
            continue;
        }
        const HistoryTail& tail = *found;
        const std::string_view last = known[static_cast<std::size_t>(tail.lastIndex)];
        const std::string_view money = historyMoney(last), day = historyDay(last);
        // A record back from an undo after its lines left the file.
        if (!tail.onFile) {
            rewrite(st, today, w);
            return w;
        }
        live += static_cast<std::uint64_t>(tail.lines);
        std::uint32_t lines = static_cast<std::uint32_t>(tail.lines);
        if (value.empty() || value == money) {
            keep(i, mark, lines);
            continue;
        }
        // A clock set back: its line goes before a later one, so the file is rewritten.
        if (day > today) {
            rewrite(st, today, w);
            return w;
        }
        // The same day keeps one line: the file gets the new one, read in place of the old.
        w.changes.emplace_back(day == today ? tail.lastIndex : -1,
                               std::string(key) + "|" + today + "|" + std::string(value));
        if (day != today) {
            ++added;
            ++lines;
        }
        keep(i, mark, lines);
    }
    const std::uint64_t lines = t->fileLines + w.changes.size();
    live += added;
    // Dead lines (deleted records', replaced days') past half the file: rewritten without them.
    if (lines - std::min(lines, live) > live || (!w.changes.empty() && writeBitsOff(historyPath(st)))) {
        rewrite(st, today, w);
        return w;
    }
    if (w.changes.empty())
        return w;
    w.kind = HistoryWrite::Kind::Append;
    for (const auto& change : w.changes) {
        w.added += change.second;
        w.added += "\r\n";
    }
    return w;
}

void writeHistoryJournal(const MainState& st, HistoryWrite& w)
{
    if (w.kind != HistoryWrite::Kind::Append)
        return;
    const HistoryTails& t = *st.valueHistory.tails();
    HistoryJournal journal;
    journal.generation = nextPairGeneration(st.appDir);
    journal.base = t.file.exists ? t.file.size : 0;
    journal.baseHash = t.file.exists ? t.file.contentHash : 0;
    journal.added = w.added;
    try {
        writeHistoryJournal(st.appDir, journal);
    } catch (const std::exception&) {
        // The file then goes whole into the step, which tells why a3.pvd
        // cannot be written either (a full disk), or writes it all the same.
        removeHistoryJournal(st.appDir);
        rewrite(st, isoDay(st.clock()), w);
        return;
    }
    w.generation = journal.generation;
}

void historyWritten(MainState& st, HistoryWrite& w)
{
    if (w.kind == HistoryWrite::Kind::Nothing) {
        // The marks still spare the next save its look-ups.
        auto& tails = st.valueHistory.tails();
        if (tails && w.recordsRevision != 0)
            keepMarks(*tails, w);
        return;
    }
    if (w.kind == HistoryWrite::Kind::Rewrite) {
        StringList& list = st.valueHistory.list();
        list.clear();
        for (std::string& line : w.known)
            list.add(std::move(line));
        HistoryTails t = tailsOf(list.lines(), RecordKeys(st.RecordList));
        t.fileLines = static_cast<std::uint64_t>(w.onFile.count());
        t.file = st.onDisk[kHistoryFile];
        for (const std::string_view line : w.onFile.lines()) {
            t.fileHash.add(line);
            t.fileHash.add("\r\n");
        }
        // Appends need the hash of exactly what is there.
        if (t.fileHash.value() != t.file.contentHash)
            t.appendable = false;
        t.revision = list.revision();
        st.valueHistory.tails() = std::move(t);
        // A journal left by an append that failed is in the rewritten file now.
        removeHistoryJournal(st.appDir);
        return;
    }
    StringList& list = st.valueHistory.list();
    HistoryTails& t = *st.valueHistory.tails();
    const std::uint64_t base = t.file.exists ? t.file.size : 0;
    FileState after;
    try {
        after = appendToFile(historyPath(st), base, w.added);
    } catch (...) {
        // a3.pvd holds the values and the journal stays for the next start;
        // this run writes the file whole next time.
        for (auto& [replaces, line] : w.changes)
            note(t, list, replaces, std::move(line));
        st.valueHistory.tails().reset();
        throw;
    }
    t.fileHash.add(w.added);
    after.contentHash = t.fileHash.value();
    for (auto& [replaces, line] : w.changes)
        note(t, list, replaces, std::move(line));
    t.fileLines += w.changes.size();
    keepMarks(t, w);
    t.file = after;
    t.revision = list.revision();
    st.onDisk[kHistoryFile] = after;
    removeHistoryJournal(st.appDir);
}

void historyNotWritten(MainState& st, HistoryWrite& w) noexcept
{
    if (w.kind != HistoryWrite::Kind::Append || w.generation == 0)
        return;
    try {
        // a3.pvd was put in place before the step failed: its values get their lines.
        if (journalStepDone(st.appDir, w.generation))
            historyWritten(st, w);
        else
            removeHistoryJournal(st.appDir);
    } catch (...) {
    }
}

HistoryReadAhead readHistoryAhead(const Path& appDir) noexcept
{
    HistoryReadAhead ahead;
    try {
        ahead.read = true;
        const Path path = dataFilePath(appDir, kHistoryFile);
        if (somethingAt(path))
            ahead.bytes = readWholeFile(path, &ahead.state, &ahead.hashed);
    } catch (...) {
        ahead.error = std::current_exception();
    }
    return ahead;
}

void loadHistory(MainState& st, RecordKeys records, HistoryReadAhead ahead)
{
    st.valueHistory.reset();
    try {
        // A journal added to the file makes what was read ahead old.
        if (replayHistoryJournal(st.appDir) || !ahead.read)
            ahead = readHistoryAhead(st.appDir);
        if (ahead.error)
            std::rethrow_exception(ahead.error);
    } catch (...) {
        noteUnread(st, kHistoryFile);
        throw;
    }
    st.onDisk[kHistoryFile] = ahead.state;
    if (records.revision() != st.RecordList.revision())
        records = RecordKeys(st.RecordList);
    // The task gets its own copy of what it reads: the run may change its
    // lists while it works.
    st.valueHistory.building(
        startIndexingHistory(std::move(ahead.bytes), std::move(records), ahead.state, ahead.hashed));
}

} // namespace bw
