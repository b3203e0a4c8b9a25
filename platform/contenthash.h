#pragma once
// A 64-bit hash of a file's bytes, to tell whether a file still holds what
// was written or read: fast enough to run over a whole collection at every
// write, and the same whether the bytes come in one piece or in many.
// Not a defence against anyone who means to make two contents agree.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bw {

class ContentHash {
public:
    void add(const char* data, std::size_t size);
    void add(std::string_view bytes) { add(bytes.data(), bytes.size()); }
    // The hash of everything added so far; never 0, which stands for "not
    // known" wherever a hash is kept.
    std::uint64_t value() const;

private:
    static constexpr std::size_t kBlock = 32;
    void blocks(const unsigned char* data, std::size_t count);

    // Four independent lanes, so that the multiplications of one block do
    // not wait for each other.
    std::uint64_t lanes_[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                               0x082EFA98EC4E6C89ull};
    unsigned char pending_[kBlock] = {};
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

std::uint64_t contentHashOf(std::string_view bytes);

} // namespace bw
