#include "platform/dao/DaoProperty.h"

#include "platform/dao/DaoProperties.h"

namespace dao {

using automation::Variant;

void DaoProperty::addRef() {
    owner_->addItemRef();
}

// The owner may drop this object here: nothing of it is touched afterwards.
void DaoProperty::release() {
    owner_->releaseItemRef();
}

Variant DaoProperty::get(const QString& member) {
    if (named(member, u"Name")) return Variant(owner_->nameAt(position_));
    if (named(member, u"Value")) return owner_->valueAt(position_);
    if (named(member, "Type")) return Variant(owner_->typeAt(position_));
    if (named(member, "Inherited")) return Variant(false);
    notSupported(member);
}

}  // namespace dao
