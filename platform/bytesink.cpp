/*
 * Gathers appended bytes in a kPiece buffer; each full buffer, and the remainder at finish, is
 * hashed and then written in order.
 */
#include "platform/bytesink.h"

#include <cerrno>

#include "platform/fileprimitives.h"

namespace bw {

ByteSink::ByteSink(int fd) : fd_(fd), piece_(new char[kPiece]) {}

void ByteSink::flush()
{
    if (used_ == 0)
        return;
    hash_.add(piece_.get(), used_);
    if (!files::writeAll(fd_, piece_.get(), used_, written_))
        throw WriteFailed{errno};
    written_ += used_;
    used_ = 0;
}

void ByteSink::spill(std::string_view bytes)
{
    // Fills the piece and flushes when full: 200000 bytes into an empty piece write 131072 and
    // keep 68928.
    while (!bytes.empty()) {
        const std::size_t room = kPiece - used_;
        const std::size_t take = bytes.size() < room ? bytes.size() : room;
        std::memcpy(piece_.get() + used_, bytes.data(), take);
        used_ += take;
        bytes.remove_prefix(take);
        if (used_ == kPiece)
            flush();
    }
}

void ByteSink::finish()
{
    flush();
}

} // namespace bw
