/*
 * Answers reads on one property by referring into the shared design, so Value is the text prepared
 * when the design was flattened.
 */
#include "platform/dao/AccessProperty.h"

namespace dao {

automation::Variant AccessProperty::read(const QString& member) {
    if (named(member, "Name")) return automation::Variant(data_.name);
    if (named(member, "Value")) return automation::Variant(data_.value);
    if (named(member, "Id")) return automation::Variant(data_.id);
    if (named(member, "Named")) return automation::Variant(data_.named);
    notSupported(member);
}

}  // namespace dao
