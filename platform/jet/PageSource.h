#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace jet {

// Random-access bytes of one database file. Everything the engine reads goes
// through one of these, so tests can hand it a file in memory or one that
// fails on purpose.
class PageSource {
public:
    virtual ~PageSource() = default;

    // The name used in error texts (the path as the caller gave it).
    virtual QString name() const = 0;
    virtual std::uint64_t size() const = 0;
    // Copies len bytes from offset into out. The caller keeps the range
    // inside size(); a failing read throws a JetError naming the file.
    virtual void read(std::uint64_t offset, char* out, std::size_t len) const = 0;
    // True when the pages come out decrypted (an Office-encrypted file
    // opened with its password).
    virtual bool decrypts() const { return false; }
    // The whole file in memory, when the source can hand it out without
    // copying; null otherwise. It stays valid while the source lives.
    virtual const char* mapped() const { return nullptr; }
    // True once the mapped bytes could not be read (the file shrank or its
    // storage failed while open): what was read from them since is zeros,
    // not the file.
    virtual bool mapFailed() const { return false; }
};

}  // namespace jet
