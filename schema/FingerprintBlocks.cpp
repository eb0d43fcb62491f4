#include "schema/FingerprintBlocks.h"

#include <sys/mman.h>

#include <new>

namespace schema {

FingerprintBlocks::~FingerprintBlocks() {
    clear();
}

TextFingerprint* FingerprintBlocks::allocate(std::size_t count) {
    if (count > left_) {
        const std::size_t bytes =
            (count * sizeof(TextFingerprint) + kBlockSize - 1) / kBlockSize * kBlockSize;
        // Anonymous memory comes zeroed: every fingerprint in it is unknown.
        void* base =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(base, bytes, MADV_HUGEPAGE);  // only advice
#endif
        blocks_.push_back({base, bytes});
        next_ = static_cast<TextFingerprint*>(base);
        left_ = bytes / sizeof(TextFingerprint);
    }
    TextFingerprint* out = next_;
    next_ += count;
    left_ -= count;
    return out;
}

void FingerprintBlocks::clear() {
    for (const Block& b : blocks_) munmap(b.base, b.size);
    blocks_.clear();
    next_ = nullptr;
    left_ = 0;
}

}  // namespace schema
