#pragma once
// A block of bytes filled once, front to back, and then only read: a file's
// bytes as its lines are kept.
//
// Putting fresh pages in place is about a third of what reading a large file
// into memory costs. A large block is mapped without them; they are put in
// place a chunk at a time just ahead of the bytes that go into them, and
// another thread with nothing else to do may put in place those of its back
// part meanwhile.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>

namespace bw {

class ByteBlock {
public:
    // From this size on a block is mapped, and its pages are put in place
    // this many bytes at a time: one call for many pages, few enough bytes
    // that two threads share the work finely.
    static constexpr std::size_t kMapFrom = std::size_t(1) << 22;
    static constexpr std::size_t kChunk = std::size_t(1) << 22;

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

    // The thread that fills the block: the pages of its first `upTo` bytes
    // are in place or being put there. Pages missing anyway are put in place
    // as they are written.
    void prepare(std::size_t upTo);
    // Any thread: puts in place the pages of the block's last chunks, as
    // many as fit in `most` bytes, up to the first chunk already taken (by
    // the front, or by an earlier help).
    // Only pages are touched, never bytes, so the filling thread need not
    // wait for it. Returns the bytes taken.
    std::size_t prepareFromBack(std::size_t most);

private:
    void place(std::size_t chunk);

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool mapped_ = false;
    // One flag a chunk of a block mapped without its pages: whose pages
    // someone has put in place.
    std::unique_ptr<std::atomic<bool>[]> taken_;
    std::size_t chunks_ = 0;
    std::size_t front_ = 0;
};

// Hands the block a load reads into to another thread that may help with
// its pages.
class FillHelp {
public:
    // The loading thread: the block its bytes go into from now on.
    void offer(const std::shared_ptr<ByteBlock>& block);
    // The loading thread: the load is over (or never started); help from
    // now on does nothing.
    void close();
    // Another thread: puts in place pages of the block's back half at most;
    // nothing while no block is offered. Returns the bytes taken.
    std::size_t help();

private:
    std::mutex mutex_;
    std::shared_ptr<ByteBlock> block_;
};

} // namespace bw
