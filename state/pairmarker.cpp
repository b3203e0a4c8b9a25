/*
 * Reads, writes and checks the pair marker, a text file with one line per data file: its name, a
 * decimal generation, and its new and earlier content hashes in hex. nextPairMarker gives the
 * files that a step writes one generation above the highest. checkPair looks only at the latest
 * generation; when some of its files hold the new content and others still hold the earlier
 * content, it restores the earlier ones from leftover temp files or backups whose hash matches. It
 * returns the paths it could not make agree, and pairWarning turns them into the message.
 */
#include "state/pairmarker.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "platform/atomicfile.h"
#include "platform/stringlist.h"
#include "store/backups.h"

namespace bw {

bool markerHashOf(const Path& path, std::uint64_t& hash)
{
    if (!somethingAt(path)) {
        // A missing file hashes as 0, the value the marker uses for a file that did not exist;
        // only a read failure returns false.
        hash = 0;
        return true;
    }
    try {
        hash = hashWholeFile(path).contentHash;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// A file holding the step's version of `name`: its own new file left by the
// interrupted step, or a backup copy.
std::vector<Path> candidatesFor(const Path& appDir, const Path& backups, const std::string& name)
{
    std::vector<Path> found = leftoverTempFiles(appDir / name);
    for (const auto& copy : backupsOf(backups, name))
        found.push_back(backups / copy);
    return found;
}

bool restoreFrom(const std::vector<Path>& candidates, const Path& target, std::uint64_t hash)
{
    // The first candidate whose content hash is the wanted one wins; a candidate that cannot be
    // read is passed over, and the target is replaced atomically.
    for (const auto& candidate : candidates) {
        try {
            FileState state;
            const std::string bytes = readWholeFile(candidate, &state);
            if (state.contentHash != hash)
                continue;
            writeFileAtomically(target, bytes);
            return true;
        } catch (const std::exception&) {
        }
    }
    return false;
}

} // namespace

std::vector<PairEntry> readPairMarker(const Path& appDir)
{
    std::vector<PairEntry> entries;
    const Path path = appDir / kPairMarker;
    if (!somethingAt(path))
        return entries;
    try {
        for (const std::string& line : StringList::splitLines(readWholeFile(path))) {
            // name generation hash before
            std::vector<std::string> parts;
            // Splits on single spaces up to and including the end, so a trailing space yields an
            // empty last field, which number then rejects.
            for (std::size_t at = 0; at <= line.size();) {
                const auto space = std::min(line.find(' ', at), line.size());
                parts.push_back(line.substr(at, space - at));
                at = space + 1;
            }
            PairEntry e;
            // A field counts only when it is non-empty and from_chars reads it to its end in the
            // given base.
            const auto number = [](const std::string& text, std::uint64_t& out, int base) {
                return !text.empty() &&
                       std::from_chars(text.data(), text.data() + text.size(), out, base).ptr ==
                           text.data() + text.size();
            };
            // A malformed line is skipped; a failed read of the whole file drops every entry.
            if (parts.size() != 4 || !number(parts[1], e.generation, 10) || !number(parts[2], e.hash, 16) ||
                !number(parts[3], e.before, 16))
                continue;
            e.name = parts[0];
            entries.push_back(std::move(e));
        }
    } catch (const std::exception&) {
        // On a read error the caller sees an empty marker, as if none existed.
        entries.clear();
    }
    return entries;
}

std::string nextPairMarker(std::vector<PairEntry> entries, const std::vector<PairEntry>& written)
{
    std::uint64_t generation = 0;
    for (const auto& e : entries)
        generation = std::max(generation, e.generation);
    // Every file written in this step gets the same new generation, while entries not written keep
    // theirs; with a3 and a5 at 4 and only a5 written, a5 becomes 5 and a3 stays 4.
    ++generation;
    for (const auto& w : written) {
        auto at = std::find_if(entries.begin(), entries.end(),
                               [&](const PairEntry& e) { return e.name == w.name; });
        // A name not yet in the marker is added at its end; the others keep their places.
        if (at == entries.end())
            at = entries.insert(entries.end(), w);
        *at = w;
        at->generation = generation;
    }
    const auto hex = [](std::uint64_t value) {
        char buf[17];
        return std::string(buf, std::to_chars(buf, buf + 16, value, 16).ptr);
    };
    std::string bytes;
    for (const auto& e : entries)
        bytes +=
            e.name + " " + std::to_string(e.generation) + " " + hex(e.hash) + " " + hex(e.before) + "\r\n";
    return bytes;
}

std::vector<std::string> checkPair(const Path& appDir, const Path& backups, const MarkerHashes& hashOf,
                                   std::vector<std::string>* restored)
{
    // Only entries of the highest generation say anything about the last step.
    const std::vector<PairEntry> entries = readPairMarker(appDir);
    std::uint64_t last = 0;
    for (const auto& e : entries)
        last = std::max(last, e.generation);
    std::vector<const PairEntry*> agree, differ;
    for (const auto& e : entries) {
        if (e.generation != last)
            continue;
        std::uint64_t hash = 0;
        // A file that cannot be read is told at its loading; nothing to judge.
        if (!hashOf(e.name, hash))
            return {};
        // The step left this file's content as it was, so it cannot show where the step stopped.
        if (e.hash == e.before)
            continue;
        // The files are put in place in their order, so a file the step
        // created that is new after one still old was not left by a kill: the
        // user brought the earlier ones back from the backups, which hold no
        // older copy of it.
        if (hash == e.hash) {
            // For example, if a3 (before X, new Y) comes first and still holds X, then a5 (before
            // 0, new Z) holding Z is not counted as agreeing, because it was listed after a file
            // that is still old.
            if (e.before != 0 || differ.empty())
                agree.push_back(&e);
        } else if (hash == e.before)
            differ.push_back(&e);
    }
    // All new, or all as before the step (it stopped before its first file).
    if (agree.empty() || differ.empty())
        return {};
    std::vector<std::string> lost;
    for (const PairEntry* e : differ) {
        // Each file still as before the step is brought to the step's hash; failures become paths
        // to report.
        if (!restoreFrom(candidatesFor(appDir, backups, e->name), appDir / e->name, e->hash))
            lost.push_back((appDir / e->name).messageText());
        else if (restored)
            restored->push_back(e->name);
    }
    if (lost.empty())
        return {};
    for (const PairEntry* e : agree)
        lost.push_back((appDir / e->name).messageText());
    return lost;
}

std::string pairWarning(const std::vector<std::string>& names)
{
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return "The files " + list +
           " were not all written by the last save: Bindlewick was stopped between them, and the versions "
           "that belong together could not be found. What that save changed in " +
           names.front() + " may be missing.";
}

} // namespace bw
