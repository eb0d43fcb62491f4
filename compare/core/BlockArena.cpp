#include "compare/core/BlockArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace compare {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);

std::size_t roundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

}  // namespace

BlockArena::~BlockArena() {
    clear();
}

void* BlockArena::newBlock(std::size_t bytes) {
    void* block = std::aligned_alloc(kBlockSize, bytes);
    if (!block) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only advice: where huge pages are off, the block is ordinary memory.
    madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return block;
}

void* BlockArena::allocate(std::size_t bytes) {
    bytes = roundUp(bytes == 0 ? 1 : bytes, kAlign);
    if (bytes > left_) {
        const std::size_t size = roundUp(bytes, kBlockSize);
        blocks_.reserve(blocks_.size() + 1);
        void* block = newBlock(size);
        blocks_.push_back({block, size});
        reserved_ += size;
        if (size > kBlockSize) return block;  // a block of its own; the current one goes on
        next_ = static_cast<char*>(block);
        left_ = size;
    }
    void* p = next_;
    next_ += bytes;
    left_ -= bytes;
    return p;
}

void BlockArena::clear() {
    for (const Block& block : blocks_) std::free(block.memory);
    blocks_.clear();
    next_ = nullptr;
    left_ = 0;
    reserved_ = 0;
}

void BlockArena::reset() {
    const auto kept = std::find_if(blocks_.begin(), blocks_.end(),
                                   [](const Block& b) { return b.size == kBlockSize; });
    if (kept == blocks_.end()) {
        clear();
        return;
    }
    const Block block = *kept;
    for (const Block& b : blocks_) {
        if (b.memory != block.memory) std::free(b.memory);
    }
    blocks_.assign(1, block);
    next_ = static_cast<char*>(block.memory);
    left_ = block.size;
    reserved_ = block.size;
}

}  // namespace compare
