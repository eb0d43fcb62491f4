#include "schema/DaoFieldLookup.h"

#include <algorithm>

#include "platform/dao/DaoField.h"
#include "platform/dao/DaoProperties.h"
#include "platform/jet/PropertyBlob.h"

namespace schema {

using automation::Variant;
using dao::DaoProperties;

const Variant& DaoFieldLookup::field(const Variant& database, const QString& tableName,
                                     const QString& fieldName) {
    if (database.isObject()) {
        automation::ObjectRef db = database.toObject();
        if (db.get() == database_.get() && fieldName == fieldName_ && tableName == tableName_) {
            return field_;
        }
    }
    // Fails, as the late-bound lookup does, through an empty Database.
    Variant found = database.get(QStringLiteral("TableDefs"), tableName)
                        .get(QStringLiteral("Fields"), fieldName);
    DaoProperties* properties = nullptr;
    if (found.isObject()) {
        if (auto* f = dynamic_cast<dao::DaoField*>(found.toObject().get())) {
            properties = &f->properties();
        }
    }
    // The reference keeps the Database object, and so its property blobs,
    // alive, so that another object made at the same address cannot be
    // mistaken for it.
    automation::ObjectRef db = database.toObject();
    if (db.get() != database_.get()) {
        for (Name& n : names_) n.poolOf = nullptr;
    }
    database_ = std::move(db);
    tableName_ = tableName;
    fieldName_ = fieldName;
    field_ = std::move(found);
    properties_ = properties;
    return field_;
}

DaoFieldLookup::Name* DaoFieldLookup::nameFor(const QString& name) {
    // Callers ask for the same few names over and over, as a rule in the
    // same order: the name after the last one asked for first.
    if (next_ < names_.size() && names_[next_].text == name) {
        Name& n = names_[next_];
        next_ = next_ + 1 == names_.size() ? 0 : next_ + 1;
        return &n;
    }
    for (std::size_t k = 0; k < names_.size(); ++k) {
        if (names_[k].text == name) {
            next_ = k + 1 == names_.size() ? 0 : k + 1;
            return &names_[k];
        }
    }
    if (names_.size() >= kMaxNames) return nullptr;
    std::size_t builtIn = kNone;
    for (std::size_t k = 0; k < DaoProperties::kBuiltInCount; ++k) {
        if (DaoProperties::kBuiltInNames[k] == name) {
            builtIn = k;
            break;
        }
    }
    names_.push_back({name, builtIn, {}, nullptr});
    next_ = 0;
    return &names_.back();
}

QString DaoFieldLookup::read(DaoProperties& properties, const QString& name) {
    const std::size_t n = properties.count();
    Name* known = nameFor(name);
    if (!known) {
        // More names than are worth remembering: the plain scan.
        for (std::size_t i = 0; i < n; ++i) {
            if (properties.nameAt(i) != name) continue;
            QString value = properties.valueAt(i).toText();
            if (!value.isEmpty()) return value;
        }
        return QString();
    }
    // The built-in properties come first, each name once.
    if (known->builtIn != kNone) {
        QString value = properties.valueAt(known->builtIn).toText();
        if (!value.isEmpty()) return value;
    }
    if (n == DaoProperties::kBuiltInCount) return QString();
    const jet::PropertyBlob& blob = properties.blob();
    if (known->poolOf != &blob) {
        known->pool.clear();
        for (std::size_t i = 0; i < blob.nameCount(); ++i) {
            if (blob.poolName(i) == name) known->pool.push_back(static_cast<std::uint16_t>(i));
        }
        known->poolOf = &blob;
    }
    if (known->pool.empty()) return QString();
    for (std::size_t i = DaoProperties::kBuiltInCount; i < n; ++i) {
        const std::uint16_t at = properties.poolIndexAt(i);
        if (std::find(known->pool.begin(), known->pool.end(), at) == known->pool.end()) continue;
        QString value = properties.valueAt(i).toText();
        if (!value.isEmpty()) return value;
    }
    return QString();
}

}  // namespace schema
