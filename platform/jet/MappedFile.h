#pragma once

#include <cstddef>
#include <cstdint>

namespace jet {

// A read-only, private memory map of an open file, so that pages are read
// where the kernel keeps them instead of being copied.
//
// A mapped file that shrinks, or whose storage fails, while it is mapped
// would end the process with SIGBUS on the next touch of a missing page. A
// process-wide handler catches that for every live map: it puts a zero-filled
// page in place of the missing one and marks the map failed, so that the
// reader carries on, sees failed() and reports a read error for the file.
class MappedFile {
public:
    // Maps `size` bytes of `fd` (which the caller keeps open). data() is null
    // when the file cannot be mapped; the caller then reads it with pread.
    MappedFile(int fd, std::uint64_t size);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const char* data() const { return data_; }
    std::uint64_t size() const { return size_; }
    // True once a touch of the map found no data behind it.
    bool failed() const;

private:
    const char* data_ = nullptr;
    std::uint64_t size_ = 0;
    int slot_ = -1;
};

}  // namespace jet
