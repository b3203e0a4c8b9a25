#pragma once
// The cells of a CSV file: quoted, converted to UTF-8 and guarded against
// spreadsheet formulas, written straight into memory made ready for them.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace bw {

// A piece of a cell: Windows-1252 text, written as UTF-8, or bytes written as
// they are (the program folder's name, the digits of a date).
struct CsvPiece {
    std::string_view bytes;
    bool ansi = true;
    unsigned kinds = 0; // filled in by writeCell
};

// The most bytes one byte of a cell becomes: a letter's UTF-8.
constexpr std::size_t kGrowth = 3;
// What a cell adds to its bytes: the comma before it, two quotes, an apostrophe.
constexpr std::size_t kCellExtra = 4;

// The most bytes a cell of these pieces takes, its comma included.
std::size_t cellRoom(const CsvPiece* pieces, std::size_t count);

// Writes one cell at out, which has room for cellRoom bytes, and gives its
// end: an apostrophe before what a spreadsheet would run as a formula (after
// any apostrophes it begins with, so that taking one off on import gives the
// text back); quotes around a cell holding a comma, a quote or a line break,
// its quotes doubled.
char* writeCell(char* out, CsvPiece* pieces, std::size_t count);

// True when a cell beginning with c (after any apostrophes) is guarded.
bool startsFormula(unsigned char c);

// The bytes composed so far. Cells are written straight into room made
// beforehand: a call into std::string for each small piece was most of the
// export's time.
class CsvBuffer {
public:
    // Where `bytes` more bytes may be written; wrote() then takes their end.
    char* room(std::size_t bytes)
    {
        if (capacity_ - size_ < bytes)
            grow(bytes);
        return data_.get() + size_;
    }
    void wrote(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
    void append(std::string_view bytes) { wrote(std::copy(bytes.begin(), bytes.end(), room(bytes.size()))); }

    std::string_view view() const { return {data_.get(), size_}; }
    std::size_t size() const { return size_; }
    void clear() { size_ = 0; }

private:
    void grow(std::size_t bytes)
    {
        const std::size_t capacity = std::max(capacity_ * 2, size_ + bytes);
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        if (size_ > 0)
            std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0, capacity_ = 0;
};

} // namespace bw
