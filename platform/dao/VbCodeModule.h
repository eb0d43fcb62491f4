#pragma once

#include <QStringList>

#include "platform/dao/EngineObject.h"

namespace dao {

// A module's code (CodeModule): CountOfLines, and Lines(start, count), the
// lines from `start` (the first is 1) joined with "\r\n" as VBA's editor
// gives them. The code is the stored source as it is compared
// (vba::VbaProjectReader::normalise): without the header attributes that
// restate the module's name and fixed flags, every other line kept.
class VbCodeModule : public EngineObject {
public:
    explicit VbCodeModule(const QString& code);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant invoke(const QString& member,
                               const std::vector<automation::Variant>& args) override;

private:
    QStringList lines_;
};

}  // namespace dao
