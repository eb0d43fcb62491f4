#pragma once

#include <cstddef>
#include <vector>

namespace compare {

// Memory for the node store: handed out from large blocks that are never
// given back one by one, only all at once. The blocks are aligned and sized
// so that the system may back them with huge pages, which spares a large
// tree tens of thousands of page faults.
class BlockArena {
public:
    BlockArena() = default;
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;
    ~BlockArena();

    // `bytes` of memory aligned for any object, valid until clear() or
    // reset().
    void* allocate(std::size_t bytes);
    // Gives every block back.
    void clear();
    // Forgets everything handed out but keeps one ordinary block for what
    // comes next: a store cleared and filled again and again (a comparison
    // run after run) then neither asks the system for fresh memory nor
    // faults its pages in each time.
    void reset();
    // Bytes of the blocks held (for measurements).
    std::size_t reserved() const { return reserved_; }

    static constexpr std::size_t kBlockSize = std::size_t{2} << 20;

private:
    static void* newBlock(std::size_t bytes);

    struct Block {
        void* memory;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    char* next_ = nullptr;  // free space of the current block
    std::size_t left_ = 0;
    std::size_t reserved_ = 0;
};

}  // namespace compare
