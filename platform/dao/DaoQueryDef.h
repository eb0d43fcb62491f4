#pragma once

#include <cstdint>

#include "platform/dao/EngineObject.h"

namespace dao {

// A QueryDef: Name and Type (QueryDefTypeEnum).
class DaoQueryDef : public EngineObject {
public:
    DaoQueryDef(QString name, std::int32_t type) : name_(std::move(name)), type_(type) {}

protected:
    automation::Variant read(const QString& member) override;

private:
    QString name_;
    std::int32_t type_;
};

}  // namespace dao
