/*
 * Answers reads on one data macro held by value.
 */
#include "platform/dao/AccessDataMacro.h"

#include "platform/jet/JetError.h"

namespace dao {

using automation::Variant;

Variant AccessDataMacro::read(const QString& member) {
    if (named(member, "TableName")) return Variant(macro_.table);
    if (named(member, "Name")) return Variant(macro_.macro.name);
    if (named(member, "Xml")) {
        // Tested only for Xml, so an item that stands for damage still answers TableName and Name.
        if (!macro_.failure.isEmpty()) {
            throw jet::JetError(jet::JetError::Kind::Damaged, macro_.failure);
        }
        return Variant(macro_.macro.xml);
    }
    notSupported(member);
}

}  // namespace dao
