#include "platform/dao/DaoKeyField.h"

namespace dao {

automation::Variant DaoKeyField::read(const QString& member) {
    if (named(member, "Name")) return automation::Variant(name_);
    if (named(member, "Attributes")) return automation::Variant(attributes_);
    if (named(member, "ForeignName")) return automation::Variant(foreignName_);
    notSupported(member);
}

}  // namespace dao
