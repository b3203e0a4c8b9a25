#pragma once
// The index by which a record's notes are found in NoteList.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/eraseplaces.h"
#include "platform/stringlist.h"
#include "store/record.h"

namespace bw {

// A hash of field 0 of every line of NoteList, in list order. Finding a
// record's notes then reads four bytes a line instead of each line's text,
// which keeps a record step fast in a large collection. Lines taken out
// through it (a note write-back, a delete, a save that drops unnamed records)
// and lines added at the end are followed in place; start-up hands it the
// hashes worked out as the notes were read; any other change to the list (a
// load, an undo, an import) shows in its revision, and the hashes are worked
// out again on the next use.
class NoteKeys {
public:
    // A hash of field 0 of a line. Four bytes a line: every match is checked
    // against the line's key anyway, and half the bytes are half the memory
    // start-up fills and a record step reads.
    using Hash = std::uint32_t;
    static Hash hashKey(std::string_view line) { return static_cast<Hash>(keyHash(line)); }

    const std::vector<Hash>& of(const StringList& notes)
    {
        if (&notes != list_ || notes.revision() != revision_ || hashes_.size() != notes.lines().size()) {
            hashes_.clear();
            hashes_.reserve(notes.lines().size());
            for (const std::string_view line : notes.lines())
                hashes_.push_back(hashKey(line));
            list_ = &notes;
            revision_ = notes.revision();
        }
        return hashes_;
    }

    // Positions of the lines whose field 0 is one of the keys, in list order.
    std::vector<std::size_t> linesOf(const StringList& notes, std::span<const std::string> keys)
    {
        const std::vector<Hash>& hashes = of(notes);
        std::vector<Hash> wanted;
        wanted.reserve(keys.size());
        for (const std::string& key : keys)
            wanted.push_back(hashKey(key));
        std::sort(wanted.begin(), wanted.end());
        std::vector<std::size_t> found;
        // One key (every record shown) is a plain comparison the compiler
        // can do several hashes at a time.
        const bool one = wanted.size() == 1;
        const Hash only = one ? wanted.front() : 0;
        for (std::size_t i = 0; i < hashes.size(); ++i) {
            if (one ? hashes[i] != only : !std::binary_search(wanted.begin(), wanted.end(), hashes[i]))
                continue;
            const std::string_view line = notes.lines()[i];
            if (std::any_of(keys.begin(), keys.end(),
                            [&](const std::string& key) { return lineHasKey(line, key); }))
                found.push_back(i);
        }
        return found;
    }

    // Takes hashes worked out as the lines were read, when they are one a line.
    void adopt(const StringList& notes, std::vector<Hash> hashes)
    {
        if (hashes.size() != notes.lines().size()) {
            of(notes);
            return;
        }
        hashes_ = std::move(hashes);
        list_ = &notes;
        revision_ = notes.revision();
    }

    // Follows a removal of the lines at `removed` (ascending), instead of
    // hashing every line again.
    void followRemoval(const StringList& notes, const std::vector<std::size_t>& removed)
    {
        erasePlaces(hashes_, removed);
        revision_ = notes.revision();
    }
    // Follows `added` lines of key added at the end.
    void followAdded(const StringList& notes, const std::string& key, std::size_t added)
    {
        hashes_.insert(hashes_.end(), added, hashKey(key));
        revision_ = notes.revision();
    }

private:
    const StringList* list_ = nullptr;
    std::uint64_t revision_ = 0;
    std::vector<Hash> hashes_;
};

// The program shows one window on one thread; start-up builds the index on
// the notes' loading thread before any record is shown. Tests that build
// several windows only cost a fresh pass when they switch between them.
NoteKeys& noteKeys();

// Works out the index ahead of the first record shown, from the note lines
// as they are read: the load's watcher, then loaded() with the list they
// were read into. May run on another thread while no record is shown. Hashing is
// a head start only: without memory for it, the index is worked out later.
class NoteIndexAhead : public LineWatcher {
public:
    void sized(std::uint64_t bytes) override;
    void line(std::string_view line) override;
    void loaded(const StringList& notes) override;

private:
    std::vector<NoteKeys::Hash> hashes_;
    bool given_up_ = false;
};

} // namespace bw
