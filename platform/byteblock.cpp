/*
 * Provides ByteBlock storage: small blocks come from new[], and blocks of kMapFrom bytes or more
 * from an anonymous private mapping. When the kernel accepts MADV_POPULATE_WRITE, the mapping is
 * made without its pages; the filling thread places them chunk by chunk just ahead of its writes
 * through prepare, while FillHelp lets another thread place chunks from the back through
 * prepareFromBack. One atomic flag per chunk makes sure a single thread places each chunk, and the
 * front and back stop where they meet a taken one. Otherwise chunks_ stays 0 and both preparing
 * calls do nothing.
 */
#include "platform/byteblock.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <sys/mman.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14
#endif

namespace bw {

namespace {

// Whether the kernel can put pages in place on request (older ones cannot:
// their blocks are mapped with every page at once, as before).
bool canPlacePages()
{
    // The probe runs once, under thread-safe static initialisation. It tries the advice on one
    // page, and a kernel that does not know the advice fails the call.
    static const bool can = [] {
        void* p = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return false;
        const bool ok = ::madvise(p, 4096, MADV_POPULATE_WRITE) == 0;
        ::munmap(p, 4096);
        return ok;
    }();
    return can;
}
} // namespace

ByteBlock::ByteBlock(std::size_t capacity) : capacity_(capacity)
{
    // If the mapping fails, the constructor falls through to new[], which throws std::bad_alloc
    // when that fails too.
    if (capacity >= kMapFrom) {
        const bool later = canPlacePages();
        void* p = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | (later ? 0 : MAP_POPULATE), -1, 0);
        if (p != MAP_FAILED) {
            data_ = static_cast<char*>(p);
            mapped_ = true;
            if (later) {
                // The count rounds up, so the last chunk can be short: 10 MiB with 4 MiB chunks
                // gives 3 chunks, the last one 2 MiB. The flags start out false.
                chunks_ = (capacity + kChunk - 1) / kChunk;
                taken_ = std::make_unique<std::atomic<bool>[]>(chunks_);
            }
            return;
        }
    }
    // At least one byte is allocated, so data_ is never null, even for a capacity of 0.
    data_ = new char[capacity == 0 ? 1 : capacity];
}

ByteBlock::~ByteBlock()
{
    if (mapped_)
        ::munmap(data_, capacity_);
    else
        delete[] data_;
}

void ByteBlock::append(const char* bytes, std::size_t n)
{
    if (n == 0)
        return;
    // Comparing n with the room left, instead of size_ + n with capacity_, cannot overflow.
    if (n > capacity_ - size_)
        throw std::bad_alloc();
    prepare(size_ + n);
    std::memcpy(end(), bytes, n);
    size_ += n;
}

void ByteBlock::place(std::size_t chunk)
{
    const std::size_t from = chunk * kChunk;
    // A failure leaves the pages to be put in place as they are written.
    ::madvise(data_ + from, std::min(kChunk, capacity_ - from), MADV_POPULATE_WRITE);
}

void ByteBlock::prepare(std::size_t upTo)
{
    // Only the filling thread moves front_, so it needs no atomic. A chunk already claimed from
    // the back is skipped without being placed again.
    for (; front_ < chunks_ && front_ * kChunk < upTo; ++front_)
        if (!taken_[front_].exchange(true, std::memory_order_relaxed))
            place(front_);
}

std::size_t ByteBlock::prepareFromBack(std::size_t most)
{
    std::size_t done = 0;
    for (std::size_t chunk = chunks_; chunk-- > 0;) {
        const std::size_t bytes = std::min(kChunk, capacity_ - chunk * kChunk);
        // The || stops a chunk that is over budget from being claimed, leaving it to the front.
        // Relaxed ordering is enough because the flags only decide who places a chunk; no bytes
        // are passed through them.
        if (bytes > most - done || taken_[chunk].exchange(true, std::memory_order_relaxed))
            break;
        place(chunk);
        done += bytes;
    }
    return done;
}

void FillHelp::offer(const std::shared_ptr<ByteBlock>& block)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    block_ = block;
}

void FillHelp::close()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    block_.reset();
}

std::size_t FillHelp::help()
{
    std::shared_ptr<ByteBlock> block;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // The block is copied under the lock and the pages are placed without it, so offer and
        // close never wait for that work.
        block = block_;
    }
    // Held here, the block outlives the help even when the load ends first.
    return block ? block->prepareFromBack(block->capacity() / 2) : 0;
}

} // namespace bw
