#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "compare/core/BlockArena.h"

namespace compare {

// An array that grows by whole chunks taken from an arena: appending never
// moves what is stored, so a large tree costs neither copies nor twice its
// size while it grows. The arena frees the chunks; clear() only forgets
// them.
template <class T>
class ChunkedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    explicit ChunkedArray(BlockArena& arena) : arena_(&arena) {}

    void push_back(const T& value) {
        if (size_ == chunks_.size() * kChunk) {
            chunks_.push_back(static_cast<T*>(arena_->allocate(kChunk * sizeof(T))));
        }
        (*this)[size_++] = value;
    }
    T& operator[](std::size_t i) { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
    const T& operator[](std::size_t i) const { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return chunks_.size() * kChunk; }
    void clear() {
        chunks_.clear();
        size_ = 0;
    }

private:
    static constexpr std::size_t kChunkBits = 15;
    static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;

    BlockArena* arena_;
    std::vector<T*> chunks_;
    std::size_t size_ = 0;
};

}  // namespace compare
