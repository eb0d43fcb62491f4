#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace compare {

// An array that grows by whole chunks: appending never moves what is
// stored, so a large tree costs neither copies nor twice its size while it
// grows.
template <class T>
class ChunkedArray {
public:
    void push_back(const T& value) {
        if (size_ == chunks_.size() * kChunk) {
            chunks_.push_back(std::make_unique_for_overwrite<T[]>(kChunk));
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

    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

}  // namespace compare
