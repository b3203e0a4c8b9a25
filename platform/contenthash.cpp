/*
 * Feeds bytes through four lanes 32 at a time, keeping any partial block in pending_ until later
 * bytes complete it, so input split anywhere hashes like input given whole; value pads and
 * finishes a copy, leaving the state ready for more add calls.
 */
#include "platform/contenthash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace bw {

namespace {

constexpr std::uint64_t kMulA = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kMulB = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kMulC = 0x165667B19E3779F9ull;

constexpr std::uint64_t rotl(std::uint64_t x, int r)
{
    // r must stay between 1 and 63: r of 0 would shift by 64, which C++ leaves undefined; the
    // calls here use 31, 1, 7, 12 and 18.
    return (x << r) | (x >> (64 - r));
}

// Little-endian whatever the machine, so that a hash kept in a file means
// the same on every one.
inline std::uint64_t word(const unsigned char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap64(w);
    return w;
}

inline std::uint64_t step(std::uint64_t lane, std::uint64_t w)
{
    return rotl(lane + w * kMulB, 31) * kMulA;
}

} // namespace

void ContentHash::blocks(const unsigned char* data, std::size_t count)
{
    std::uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
    for (std::size_t i = 0; i < count; ++i, data += kBlock) {
        a = step(a, word(data));
        b = step(b, word(data + 8));
        c = step(c, word(data + 16));
        d = step(d, word(data + 24));
    }
    lanes_[0] = a;
    lanes_[1] = b;
    lanes_[2] = c;
    lanes_[3] = d;
}

void ContentHash::add(const char* data, std::size_t size)
{
    auto p = reinterpret_cast<const unsigned char*>(data);
    total_ += size;
    if (pendingSize_ > 0) {
        // Example: 20 bytes pending and 50 added; 12 complete and hash the pending block, then of
        // the remaining 38 one block is hashed and 6 are kept.
        const std::size_t take = std::min(size, kBlock - pendingSize_);
        std::memcpy(pending_ + pendingSize_, p, take);
        pendingSize_ += take;
        p += take;
        size -= take;
        // Input ran out before the block filled; it waits for the next add.
        if (pendingSize_ < kBlock)
            return;
        blocks(pending_, 1);
        pendingSize_ = 0;
    }
    blocks(p, size / kBlock);
    pendingSize_ = size % kBlock;
    // Copies the tail after the last whole block, 0 to 31 bytes.
    std::memcpy(pending_, p + size - pendingSize_, pendingSize_);
}

std::uint64_t ContentHash::value() const
{
    ContentHash last = *this;
    // The bytes short of a block, padded with zeros; the length below keeps
    // them apart from real zeros.
    if (last.pendingSize_ > 0) {
        std::memset(last.pending_ + last.pendingSize_, 0, kBlock - last.pendingSize_);
        last.blocks(last.pending_, 1);
    }
    std::uint64_t h = rotl(last.lanes_[0], 1) + rotl(last.lanes_[1], 7) + rotl(last.lanes_[2], 12) +
                      rotl(last.lanes_[3], 18);
    h ^= total_ * kMulC;
    h ^= h >> 33;
    h *= kMulB;
    h ^= h >> 29;
    h *= kMulC;
    h ^= h >> 32;
    return h == 0 ? 1 : h;
}

std::uint64_t contentHashOf(std::string_view bytes)
{
    ContentHash h;
    h.add(bytes);
    return h.value();
}

} // namespace bw
