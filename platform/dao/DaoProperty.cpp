#include "platform/dao/DaoProperty.h"

#include "platform/dao/DaoProperties.h"

namespace dao {

using automation::Variant;

Variant DaoProperty::read(const QString& member) {
    if (named(member, "Name")) return Variant(owner_->nameAt(position_));
    if (named(member, "Value")) return owner_->valueAt(position_);
    if (named(member, "Type")) return Variant(owner_->typeAt(position_));
    if (named(member, "Inherited")) return Variant(false);
    notSupported(member);
}

}  // namespace dao
