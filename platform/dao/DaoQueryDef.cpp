#include "platform/dao/DaoQueryDef.h"

namespace dao {

automation::Variant DaoQueryDef::read(const QString& member) {
    if (named(member, "Name")) return automation::Variant(name_);
    if (named(member, "Type")) return automation::Variant(type_);
    notSupported(member);
}

}  // namespace dao
