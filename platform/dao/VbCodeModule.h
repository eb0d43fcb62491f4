#pragma once

#include <QString>
#include <cstdint>

#include "platform/dao/EngineObject.h"

namespace dao {

// A module's code (CodeModule): CountOfLines, and Lines(start, count), the
// lines from `start` (the first is 1) joined with "\r\n" as VBA's editor
// gives them. The code is kept in that form (vba::VbaProjectReader::
// normalise): without the header attributes that restate the module's name
// and fixed flags, every other line kept; asked for all its lines, it is
// given whole, not copied.
class VbCodeModule : public EngineObject {
public:
    explicit VbCodeModule(QString code);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant invoke(const QString& member,
                               const std::vector<automation::Variant>& args) override;

private:
    QString code_;
    std::int64_t lines_ = 0;
};

}  // namespace dao
