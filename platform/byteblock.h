#pragma once
// A block of bytes filled once, front to back, and then only read: a file's
// bytes as its lines are kept. A large block has its pages mapped at once
// rather than one fault at a time as it fills, which halves what filling it
// costs where fresh memory is dear.
#include <cstddef>
#include <memory>

namespace bw {

class ByteBlock {
public:
    // Room for `capacity` bytes; std::bad_alloc when none can be had.
    explicit ByteBlock(std::size_t capacity);
    ~ByteBlock();
    ByteBlock(const ByteBlock&) = delete;
    ByteBlock& operator=(const ByteBlock&) = delete;

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    // Where the next bytes go: capacity() - size() of them at most.
    char* end() { return data_ + size_; }
    // The next n bytes at end() are now written.
    void grew(std::size_t n) { size_ += n; }
    void append(const char* bytes, std::size_t n);

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool mapped_ = false;
};

} // namespace bw
