/*
 * Writes, parses and replays the journal of the lines a save adds to a5.pvd. writeHistoryJournal
 * stores a head line of generation and base in decimal and the base hash in hex, then the added
 * bytes after CR LF. replayHistoryJournal parses that back and appends the lines at the recorded
 * base only when journalStepDone shows that the pair marker's step of that generation put a3.pvd
 * in place. The journal is removed once it has been looked at, whether or not it was replayed.
 */
#include "state/historyjournal.h"

#include <charconv>
#include <string_view>

#include "platform/atomicfile.h"
#include "state/historyfile.h"
#include "state/pairmarker.h"
#include "store/files.h"

namespace bw {

namespace {

Path journalPath(const Path& appDir)
{
    return appDir / kHistoryJournal;
}

std::string hex(std::uint64_t value)
{
    char buf[17];
    // to_chars writes lowercase digits with no terminator, so the string runs from buf to the
    // returned end; 16 places hold any 64-bit value, for example 255 gives "ff".
    return std::string(buf, std::to_chars(buf, buf + 16, value, 16).ptr);
}

// The first line: "generation base hash"; the lines to add follow.
bool parseJournal(const std::string& bytes, HistoryJournal& out)
{
    const auto end = bytes.find("\r\n");
    if (end == std::string::npos)
        return false;
    const std::string_view head(bytes.data(), end);
    const char* at = head.data();
    const char* const last = head.data() + head.size();
    // Each field needs at least one digit and may be followed by one space, so "3 120 ab" gives
    // generation 3, base 120 and baseHash 0xab; the check that at reached last rejects trailing
    // text.
    const auto number = [&](std::uint64_t& value, int base) {
        const auto [ptr, ec] = std::from_chars(at, last, value, base);
        if (ec != std::errc() || ptr == at)
            return false;
        at = ptr;
        if (at != last && *at == ' ')
            ++at;
        return true;
    };
    if (!number(out.generation, 10) || !number(out.base, 10) || !number(out.baseHash, 16) || at != last)
        return false;
    // Everything after the first CR LF is the lines to add, possibly empty.
    out.added = bytes.substr(end + 2);
    return true;
}

} // namespace

std::uint64_t nextPairGeneration(const Path& appDir)
{
    std::uint64_t last = 0;
    // One past the highest generation in the marker; an empty or missing marker gives 1.
    for (const auto& e : readPairMarker(appDir))
        last = std::max(last, e.generation);
    return last + 1;
}

void writeHistoryJournal(const Path& appDir, const HistoryJournal& journal)
{
    const std::string bytes = std::to_string(journal.generation) + " " + std::to_string(journal.base) + " " +
                              hex(journal.baseHash) + "\r\n" + journal.added;
    writeFileAtomically(journalPath(appDir), bytes);
}

void removeHistoryJournal(const Path& appDir)
{
    removeFile(journalPath(appDir));
}

bool journalStepDone(const Path& appDir, std::uint64_t generation)
{
    for (const auto& e : readPairMarker(appDir)) {
        if (e.name != "a3.pvd")
            continue;
        std::uint64_t hash = 0;
        // Only the first a3.pvd entry decides: its generation must be the journal's and a3.pvd
        // must hash as the entry says; a missing a3.pvd hashes as 0, and one that cannot be read
        // counts as not done.
        return e.generation == generation && markerHashOf(dataFilePath(appDir, "a3.pvd"), hash) &&
               hash == e.hash;
    }
    return false;
}

bool replayHistoryJournal(const Path& appDir)
{
    const Path path = journalPath(appDir);
    removeLeftoverTempFiles({path});
    // False only when there is no journal; true means one was there and is now gone, replayed or
    // not.
    if (!somethingAt(path))
        return false;
    HistoryJournal journal;
    if (parseJournal(readWholeFile(path), journal) && journalStepDone(appDir, journal.generation)) {
        const Path history = dataFilePath(appDir, kHistoryFile);
        std::string before;
        if (somethingAt(history))
            before = readWholeFile(history);
        // Only onto the file the lines were meant for; lines already added
        // once are cut off and added again.
        if (journal.base == 0 ||
            (before.size() >= journal.base &&
             contentHashOf(std::string_view(before).substr(0, journal.base)) == journal.baseHash))
            appendToFile(history, journal.base, journal.added);
    }
    // Also removed when it could not be parsed or its step was not done, so it is never replayed
    // against a later state of the files.
    removeFile(path);
    return true;
}

} // namespace bw
