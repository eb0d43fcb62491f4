#pragma once

#include <cstddef>
#include <vector>

#include "schema/TextFingerprint.h"

namespace schema {

// Zeroed arrays of fingerprints, carved from blocks of fresh memory that
// the system may back with large pages, so that keeping fingerprints for
// every field of a large database costs few page faults. Freed all at once.
class FingerprintBlocks {
public:
    FingerprintBlocks() = default;
    ~FingerprintBlocks();
    FingerprintBlocks(const FingerprintBlocks&) = delete;
    FingerprintBlocks& operator=(const FingerprintBlocks&) = delete;

    // `count` unknown fingerprints, valid until clear().
    TextFingerprint* allocate(std::size_t count);
    void clear();

    static constexpr std::size_t kBlockSize = std::size_t{2} << 20;

private:
    struct Block {
        void* base;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    TextFingerprint* next_ = nullptr;
    std::size_t left_ = 0;  // fingerprints
};

}  // namespace schema
