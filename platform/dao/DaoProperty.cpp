#include "platform/dao/DaoProperty.h"

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoErrors.h"

namespace dao {

using automation::Variant;

Variant DaoProperty::read(const QString& member) {
    if (named(member, "Name")) return Variant(value_.name);
    if (named(member, "Value")) {
        if (!value_.readable) throw automation::AutomationError(text::invalidOperation());
        return value_.value;
    }
    if (named(member, "Type")) return Variant(value_.daoType);
    if (named(member, "Inherited")) return Variant(false);
    notSupported(member);
}

}  // namespace dao
