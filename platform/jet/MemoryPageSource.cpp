#include "platform/jet/MemoryPageSource.h"

#include <cstring>

#include "platform/jet/JetError.h"

namespace jet {

void MemoryPageSource::read(std::uint64_t offset, char* out, std::size_t len) const {
    if (offset > size() || len > size() - offset) {
        throw JetError(
            JetError::Kind::Damaged,
            QStringLiteral("Read past the end of '%1' at byte offset %2.").arg(name_).arg(offset));
    }
    if (len > 0) std::memcpy(out, bytes_.constData() + offset, len);
}

}  // namespace jet
