#include "platform/byteblock.h"

#include <cstring>
#include <new>
#include <sys/mman.h>

namespace bw {

namespace {
// Below this a heap block costs nothing worth saving.
constexpr std::size_t kMapFrom = std::size_t(1) << 22;
} // namespace

ByteBlock::ByteBlock(std::size_t capacity) : capacity_(capacity)
{
    if (capacity >= kMapFrom) {
        void* p = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (p != MAP_FAILED) {
            data_ = static_cast<char*>(p);
            mapped_ = true;
            return;
        }
    }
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
    if (n > capacity_ - size_)
        throw std::bad_alloc();
    std::memcpy(end(), bytes, n);
    size_ += n;
}

} // namespace bw
