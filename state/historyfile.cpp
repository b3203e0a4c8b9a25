#include "state/historyfile.h"

#include <exception>
#include <string_view>
#include <unordered_set>

#include "platform/atomicfile.h"
#include "state/historyjournal.h"
#include "state/valuehistory.h"
#include "store/record.h"

namespace bw {

namespace {

Path historyPath(const MainState& st)
{
    return dataFilePath(st.appDir, kHistoryFile);
}

// The key and the market value of a record line, as splitField reads them,
// in one pass, a field at a time.
void keyAndValue(std::string_view record, std::string_view& key, std::string_view& value)
{
    key = record;
    value = {};
    std::size_t start = 0;
    for (int field = 0;; ++field) {
        const std::size_t bar = record.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? record.size() : bar;
        if (field == 0)
            key = record.substr(0, end);
        else if (field == FMarketValue) {
            value = record.substr(start, end - start);
            return;
        }
        if (bar == std::string_view::npos)
            return;
        start = bar + 1;
    }
}

std::uint64_t recordMark(std::string_view key, std::string_view value)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key)
        h = (h ^ c) * 1099511628211ull;
    h = (h ^ '|') * 1099511628211ull;
    for (unsigned char c : value)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// The tails when a5.pvd is still as the run left it and a line can be added.
const HistoryTails* appendableTails(const MainState& st)
{
    if (!st.historyTails)
        return nullptr;
    const HistoryTails& t = *st.historyTails;
    if (!t.appendable || t.revision != st.HistoryList.revision())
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
    w.known = nextValueHistory(st.HistoryList.lines(), st.RecordList, today);
    for (std::string& line : historyOnFile(w.known, st.RecordList))
        w.onFile.add(std::move(line));
}

// One line more in HistoryList, or in place of the key's last one.
void note(HistoryTails& t, StringList& list, int replaces, std::string line)
{
    const std::string_view key = historyKey(line);
    auto found = t.byKey.find(key);
    if (found == t.byKey.end())
        found = t.byKey.try_emplace(std::string(key)).first;
    HistoryTail& tail = found->second;
    tail.day.assign(historyDay(line));
    tail.money.assign(historyMoney(line));
    if (replaces >= 0) {
        list.set(replaces, std::move(line));
        return;
    }
    list.add(std::move(line));
    tail.lastIndex = list.count() - 1;
    ++tail.lines;
}

// The tails of HistoryList after a5.pvd was rewritten with the lines of the
// records' keys.
HistoryTails tailsAfterRewrite(const MainState& st, std::uint64_t fileLines)
{
    std::unordered_set<std::string_view> records;
    records.reserve(st.RecordList.lines().size() + 1);
    for (const std::string& record : st.RecordList.lines())
        records.insert(std::string_view(record).substr(0, record.find('|')));
    HistoryTails t;
    t.byKey.reserve(records.size() + 1);
    const auto& lines = st.HistoryList.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view key = historyKey(lines[i]);
        auto found = t.byKey.find(key);
        if (found == t.byKey.end()) {
            found = t.byKey.try_emplace(std::string(key)).first;
            found->second.onFile = records.count(key) != 0;
        }
        HistoryTail& tail = found->second;
        tail.day.assign(historyDay(lines[i]));
        tail.money.assign(historyMoney(lines[i]));
        tail.lastIndex = static_cast<int>(i);
        ++tail.lines;
    }
    t.fileLines = fileLines;
    return t;
}

} // namespace

HistoryWrite prepareHistoryWrite(const MainState& st)
{
    HistoryWrite w;
    const std::string today = isoDay(st.clock());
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
    // The lines of the records that stay in a5.pvd; the rest are dead.
    std::uint64_t live = 0, added = 0;
    const std::size_t count = st.RecordList.lines().size();
    w.recordMarks.resize(count);
    w.recordLines.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& record = st.RecordList.lines()[i];
        std::string_view key, value;
        keyAndValue(record, key, value);
        const std::uint64_t mark = recordMark(key, value);
        w.recordMarks[i] = mark;
        // Most records are where they were and as they were.
        if (i < t->recordMarks.size() && t->recordMarks[i] == mark) {
            w.recordLines[i] = t->recordLines[i];
            live += t->recordLines[i];
            continue;
        }
        const auto found = t->byKey.find(key);
        if (found == t->byKey.end()) {
            // Lines of this key in the file, unread so far, would come back with it.
            if (!t->deadKeys.empty() && t->deadKeys.find(key) != t->deadKeys.end()) {
                rewrite(st, today, w);
                return w;
            }
            if (value.empty())
                continue;
            w.changes.emplace_back(-1, std::string(key) + "|" + today + "|" + std::string(value));
            w.recordLines[i] = 1;
            ++added;
            continue;
        }
        const HistoryTail& tail = found->second;
        // A record back from an undo after its lines left the file.
        if (!tail.onFile) {
            rewrite(st, today, w);
            return w;
        }
        live += static_cast<std::uint64_t>(tail.lines);
        w.recordLines[i] = static_cast<std::uint32_t>(tail.lines);
        if (value.empty() || value == tail.money)
            continue;
        // A clock set back: its line goes before a later one, so the file is rewritten.
        if (tail.day > today) {
            rewrite(st, today, w);
            return w;
        }
        // The same day keeps one line: the file gets the new one, read in place of the old.
        w.changes.emplace_back(tail.day == today ? tail.lastIndex : -1,
                               std::string(key) + "|" + today + "|" + std::string(value));
        if (tail.day != today) {
            ++added;
            ++w.recordLines[i];
        }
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
    const HistoryTails& t = *st.historyTails;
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
        if (st.historyTails && !w.recordMarks.empty()) {
            st.historyTails->recordMarks = std::move(w.recordMarks);
            st.historyTails->recordLines = std::move(w.recordLines);
        }
        return;
    }
    if (w.kind == HistoryWrite::Kind::Rewrite) {
        st.HistoryList.clear();
        for (std::string& line : w.known)
            st.HistoryList.add(std::move(line));
        HistoryTails t = tailsAfterRewrite(st, static_cast<std::uint64_t>(w.onFile.count()));
        t.file = st.onDisk[kHistoryFile];
        for (const std::string& line : w.onFile.lines()) {
            t.fileHash.add(line);
            t.fileHash.add("\r\n");
        }
        // Appends need the hash of exactly what is there.
        if (t.fileHash.value() != t.file.contentHash)
            t.appendable = false;
        t.revision = st.HistoryList.revision();
        st.historyTails = std::move(t);
        // A journal left by an append that failed is in the rewritten file now.
        removeHistoryJournal(st.appDir);
        return;
    }
    HistoryTails& t = *st.historyTails;
    const std::uint64_t base = t.file.exists ? t.file.size : 0;
    FileState after;
    try {
        after = appendToFile(historyPath(st), base, w.added);
    } catch (...) {
        // a3.pvd holds the values and the journal stays for the next start;
        // this run writes the file whole next time.
        for (auto& [replaces, line] : w.changes)
            note(t, st.HistoryList, replaces, std::move(line));
        st.historyTails.reset();
        throw;
    }
    t.fileHash.add(w.added);
    after.contentHash = t.fileHash.value();
    for (auto& [replaces, line] : w.changes)
        note(t, st.HistoryList, replaces, std::move(line));
    t.fileLines += w.changes.size();
    t.recordMarks = std::move(w.recordMarks);
    t.recordLines = std::move(w.recordLines);
    t.file = after;
    t.revision = st.HistoryList.revision();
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

void loadHistory(MainState& st)
{
    st.HistoryList.clear();
    st.historyTails.reset();
    const Path path = historyPath(st);
    std::string bytes;
    FileState state;
    ContentHash hashed;
    try {
        replayHistoryJournal(st.appDir);
        if (somethingAt(path))
            bytes = readWholeFile(path, &state, &hashed);
    } catch (...) {
        st.onDisk.erase(kHistoryFile);
        st.unreadFiles.insert(kHistoryFile);
        throw;
    }
    st.onDisk[kHistoryFile] = state;

    std::unordered_set<std::string_view> records;
    records.reserve(st.RecordList.lines().size() + 1);
    for (const std::string& record : st.RecordList.lines())
        records.insert(std::string_view(record).substr(0, record.find('|')));
    HistoryTails t;
    t.file = state;
    t.fileHash = hashed;
    t.appendable = bytes.empty() || bytes.ends_with("\r\n");
    std::vector<std::string> lines = StringList::splitLines(bytes);
    bytes = std::string();
    t.fileLines = lines.size();
    t.byKey.reserve(records.size() + 1);
    for (std::string& line : lines) {
        const std::string_view key = historyKey(line);
        if (!records.count(key)) {
            if (t.deadKeys.find(key) == t.deadKeys.end())
                t.deadKeys.emplace(key);
            continue;
        }
        // A later line of the same day was added in place of the earlier one.
        const auto found = t.byKey.find(key);
        const bool sameDay = found != t.byKey.end() && found->second.day == historyDay(line);
        note(t, st.HistoryList, sameDay ? found->second.lastIndex : -1, std::move(line));
    }
    t.revision = st.HistoryList.revision();
    st.historyTails = std::move(t);
}

} // namespace bw
