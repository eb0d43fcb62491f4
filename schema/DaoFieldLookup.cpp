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
    const bool sameDatabase = database.isObject() && database.toObject().get() == database_.get();
    if (!sameDatabase || !tableKnown_ || tableName != tableName_) {
        // Fails, as the late-bound lookup does, through an empty Database;
        // what was found before stays as it was.
        Variant table = database.get(QStringLiteral("TableDefs"), tableName);
        // The reference keeps the Database object, and so its property
        // blobs, alive, so that another object made at the same address
        // cannot be mistaken for it.
        if (!sameDatabase) {
            for (Name& n : names_) n.poolOf = nullptr;
            database_ = database.toObject();
        }
        table_ = std::move(table);
        tableName_ = tableName;
        tableKnown_ = true;
        fieldKnown_ = false;
    } else if (fieldKnown_ && fieldName == fieldName_) {
        return field_;
    }
    fieldKnown_ = false;
    field_ = table_.get(QStringLiteral("Fields"), fieldName);
    properties_ = nullptr;
    if (field_.isObject()) {
        if (auto* f = dynamic_cast<dao::DaoField*>(field_.toObject().get())) {
            properties_ = &f->properties();
        }
    }
    fieldName_ = fieldName;
    fieldKnown_ = true;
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
