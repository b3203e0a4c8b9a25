#pragma once
// Where a new file's bytes go as they are made: gathered in a piece small
// enough to stay in the cache, then hashed and written, so that no copy of
// the whole file is ever built in memory.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/contenthash.h"

namespace bw {

class ByteSink {
public:
    // Writes to fd, which the caller keeps. A failing write raises
    // WriteFailed with its errno.
    explicit ByteSink(int fd);

    void append(std::string_view bytes)
    {
        if (bytes.size() <= kPiece - used_) {
            std::memcpy(piece_.get() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
            return;
        }
        spill(bytes);
    }

    // Writes what is gathered; the hash then covers every byte.
    void finish();
    std::uint64_t hash() const { return hash_.value(); }

    struct WriteFailed {
        int err;
    };

    static constexpr std::size_t kPiece = std::size_t(1) << 17;

private:
    void spill(std::string_view bytes);
    void flush();

    int fd_;
    std::unique_ptr<char[]> piece_;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;
    ContentHash hash_;
};

// Makes a file's bytes into the sink, in order.
using ByteProducer = std::function<void(ByteSink&)>;

} // namespace bw
