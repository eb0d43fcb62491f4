#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace jet {

class PageChannel;

// The pages a usage map lists: an inline bitmap from a start page, or a
// list of bitmap pages.
class UsageMap {
public:
    // Reads the map in the row that `pointer` addresses. Every listed page
    // must lie inside the file. `what` names the map's owner in errors.
    static std::vector<std::uint32_t> pages(PageChannel& channel, std::uint32_t pointer,
                                            const QString& what);
};

}  // namespace jet
