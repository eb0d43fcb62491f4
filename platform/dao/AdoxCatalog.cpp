#include "platform/dao/AdoxCatalog.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "platform/dao/AdoConnection.h"
#include "platform/dao/AdoxTable.h"
#include "platform/dao/DaoCollection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/GeneralSortOrder.h"
#include "platform/jet/JetDatabase.h"

namespace dao {

using automation::AutomationError;
using automation::Variant;

QString AdoxCatalog::typeOf(const jet::CatalogEntry& entry) {
    if (entry.isQuery()) return QStringLiteral("VIEW");
    if (entry.type == jet::CatalogEntry::kLinkedTable) return QStringLiteral("LINK");
    if (entry.type == jet::CatalogEntry::kOdbcLink) return QStringLiteral("PASS-THROUGH");
    if ((entry.flags & jet::CatalogEntry::kCoreSystemFlag) != 0)
        return QStringLiteral("SYSTEM TABLE");
    if ((entry.flags & jet::CatalogEntry::kSystemFlags) != 0) return QStringLiteral("ACCESS TABLE");
    return QStringLiteral("TABLE");
}

void AdoxCatalog::write(const QString& member, const Variant& value) {
    if (named(member, "ActiveConnection")) {
        QString text;
        if (value.isObject()) {
            auto* connection = dynamic_cast<AdoConnection*>(value.toObject().get());
            if (!connection) throw AutomationError(QStringLiteral("Type mismatch."));
            text = connection->connectionString();
        } else {
            text = value.toText();
        }
        database_ = AdoConnection::openFromString(text);
        connectionString_ = text;
        tables_ = nullptr;
        return;
    }
    notSupported(member);
}

DaoCollection& AdoxCatalog::tables() {
    if (!database_) {
        throw AutomationError(
            QStringLiteral("Operation is not allowed on an object referencing a closed or invalid "
                           "connection."));
    }
    if (!tables_) {
        std::vector<const jet::CatalogEntry*> entries = database_->tables();
        for (const jet::CatalogEntry* q : database_->queries()) {
            // Saved select queries show as views; the hidden ~sq_ ones do not.
            if (database_->queryType(*q) == 0 && !q->name.startsWith(QLatin1Char('~'))) {
                entries.push_back(q);
            }
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const jet::CatalogEntry* a, const jet::CatalogEntry* b) {
                             return GeneralSortOrder::less(a->name, b->name);
                         });
        std::vector<QString> names;
        for (const jet::CatalogEntry* e : entries) names.push_back(e->name);
        auto db = database_;
        tables_ = automation::makeObject<DaoCollection>(
            std::move(names),
            [db, entries](std::size_t k) {
                return automation::ObjectRef(
                    automation::makeObject<AdoxTable>(db, *entries[k], typeOf(*entries[k])));
            },
            text::itemNotFound());
    }
    return *tables_;
}

Variant AdoxCatalog::read(const QString& member) {
    if (named(member, "ActiveConnection")) return Variant(connectionString_);
    if (named(member, "Tables")) {
        tables();
        return Variant(tables_);
    }
    notSupported(member);
}

Variant AdoxCatalog::readIndexed(const QString& member, const Variant& index) {
    if (named(member, "Tables")) return tables().item(index);
    notSupported(member);
}

}  // namespace dao
