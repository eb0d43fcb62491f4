#include "schema/SnapshotNames.h"

#include "schema/MessageText.h"
#include "schema/SnapshotError.h"

namespace schema {

void SnapshotNames::add(const QString& name, const QString& place) {
    const QString folded = name.toCaseFolded();
    if (seen_.contains(folded)) {
        throw SnapshotError(
            QStringLiteral("%1: %2: a second %3 '%4'")
                .arg(path_, place, what_, MessageText::shown(name, MessageText::kQuoteLimit)));
    }
    seen_.insert(folded, seen_.size());
}

}  // namespace schema
