#include "editing/noteindex.h"

#include <algorithm>
#include <new>

namespace bw {

NoteKeys& noteKeys()
{
    static NoteKeys keys;
    return keys;
}

void NoteIndexAhead::sized(std::uint64_t bytes)
{
    // About one note line in 48 bytes; more only costs a move.
    try {
        hashes_.reserve(
            static_cast<std::size_t>(std::min<std::uint64_t>(bytes, std::uint64_t(1) << 30) / 48 + 1));
    } catch (const std::bad_alloc&) {
        given_up_ = true;
    }
}

void NoteIndexAhead::line(std::string_view line)
{
    if (given_up_)
        return;
    // The notes load whether or not their index can be had now.
    try {
        hashes_.push_back(NoteKeys::hashKey(line));
    } catch (const std::bad_alloc&) {
        given_up_ = true;
        hashes_ = {};
    }
}

void NoteIndexAhead::loaded(const StringList& notes)
{
    noteKeys().adopt(notes, std::move(hashes_));
}

} // namespace bw
