#pragma once
// Splitting bytes into lines: a line ends at CR LF, CR or LF, and the last
// one needs no end.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bw {

// The first CR or LF in [p, end), or end. Sixteen bytes at a time where
// the processor has SSE2, eight elsewhere: a line is short, so a call per
// line to a library search costs more than the search.
inline const char* nextBreak(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i crs = _mm_set1_epi8('\r'), lfs = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hit = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(w, crs), _mm_cmpeq_epi8(w, lfs)));
        if (hit)
            return p + std::countr_zero(static_cast<unsigned>(hit));
        p += 16;
    }
#endif
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    constexpr std::uint64_t crs8 = ones * '\r', lfs8 = ones * '\n';
    while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if constexpr (std::endian::native == std::endian::big)
            w = __builtin_bswap64(w);
        const std::uint64_t a = w ^ crs8, b = w ^ lfs8;
        // The lowest byte that is zero in a or in b sets its high bit (bits
        // above it may be set falsely; they are not looked at).
        const std::uint64_t hit = (((a - ones) & ~a) | ((b - ones) & ~b)) & highs;
        if (hit)
            return p + std::countr_zero(hit) / 8;
        p += 8;
    }
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// Splits a block of bytes that may still grow into lines, giving each line
// as its offset and size; a line ends at CR LF, CR or LF, and a CR LF may
// straddle two scans.
class LineSplitter {
public:
    // Scans what the block holds beyond the last scan.
    template <class Emit> void scan(const char* base, std::size_t size, Emit&& emit)
    {
        const char* p = base + scanned_;
        const char* const end = base + size;
        if (afterCr_ && p < end) {
            afterCr_ = false;
            if (*p == '\n')
                lineStart_ = static_cast<std::size_t>(++p - base);
        }
        while (p < end) {
            const char* stop = nextBreak(p, end);
            if (stop == end)
                break;
            emit(lineStart_, static_cast<std::size_t>(stop - base) - lineStart_);
            p = stop + 1;
            if (*stop == '\r') {
                if (p == end)
                    afterCr_ = true;
                else if (*p == '\n')
                    ++p;
            }
            lineStart_ = static_cast<std::size_t>(p - base);
        }
        scanned_ = size;
    }
    // The last line needs no end.
    template <class Emit> void finish(std::size_t size, Emit&& emit)
    {
        if (lineStart_ < size)
            emit(lineStart_, size - lineStart_);
        lineStart_ = scanned_ = size;
    }

private:
    std::size_t lineStart_ = 0;
    std::size_t scanned_ = 0;
    bool afterCr_ = false;
};

// Gives each line of the bytes to emit as a view into them.
template <class Emit> void eachLine(std::string_view bytes, Emit&& emit)
{
    LineSplitter split;
    const auto view = [&](std::size_t at, std::size_t size) { emit(bytes.substr(at, size)); };
    split.scan(bytes.data(), bytes.size(), view);
    split.finish(bytes.size(), view);
}

} // namespace bw
