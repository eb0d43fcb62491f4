#include "schema/DaoFieldLookup.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoTableDef.h"
#include "platform/jet/PropertyBlob.h"

namespace schema {

namespace {

// Equal texts; callers pass the same string over and over, which needs no
// look at the characters.
bool sameText(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

}  // namespace

using automation::Variant;

DaoFieldLookup::DaoFieldLookup() = default;
DaoFieldLookup::~DaoFieldLookup() = default;

void DaoFieldLookup::forgetDatabase() {
    for (Name& n : names_) n.poolOf.reset();
    poolNames_.blob.reset();
    prints_.clear();
    tablePrints_ = nullptr;
    tablePrintsLooked_ = false;
    readerSet_ = false;
}

bool DaoFieldLookup::find(const Variant& database, const QString& tableName,
                          const QString& fieldName) {
    const bool sameDatabase = database_ && database.objectAddress() == database_.get();
    if (!sameDatabase || !tableKnown_ || !sameText(tableName, tableName_)) {
        // Fails, as the late-bound lookup does, through an empty Database;
        // what was found before stays as it was.
        Variant table = database.get(QStringLiteral("TableDefs"), tableName);
        // The reference keeps the Database object, and so its property
        // blobs, alive, so that another object made at the same address
        // cannot be mistaken for it.
        if (!sameDatabase) {
            forgetDatabase();
            database_ = database.toObject();
        }
        table_ = std::move(table);
        typedTable_ =
            table_.isObject() ? dynamic_cast<dao::DaoTableDef*>(table_.toObject().get()) : nullptr;
        tablePrints_ = nullptr;
        tablePrintsLooked_ = false;
        readerSet_ = false;
        tableName_ = tableName;
        tableKnown_ = true;
        fieldKnown_ = false;
    } else if (fieldKnown_ && sameText(fieldName, fieldName_)) {
        return typedTable_ != nullptr;
    }
    fieldKnown_ = false;
    if (typedTable_) {
        // The field's properties are read when one is first asked for.
        position_ = typedTable_->fieldPosition(fieldName);
    } else {
        field_ = table_.get(QStringLiteral("Fields"), fieldName);
    }
    fieldName_ = fieldName;
    fieldKnown_ = true;
    return typedTable_ != nullptr;
}

DaoFieldLookup::FieldPrint* DaoFieldLookup::print(bool make) {
    if (!typedTable_) return nullptr;
    if (!tablePrintsLooked_) {
        const auto it = prints_.find(typedTable_);
        tablePrints_ = it == prints_.end() ? nullptr : &it->second;
        tablePrintsLooked_ = true;
    }
    if (!tablePrints_) {
        if (!make) return nullptr;
        tablePrints_ = &prints_[typedTable_];
        tablePrints_->resize(typedTable_->fieldNames().size());
    }
    return position_ < tablePrints_->size() ? &(*tablePrints_)[position_] : nullptr;
}

QString DaoFieldLookup::read(const QString& name) {
    if (!readerSet_ || readerPosition_ != position_) {
        readerSet_ = false;
        typedTable_->readField(position_, reader_, poolNames_);
        readerPosition_ = position_;
        readerSet_ = true;
    }
    Name* known = nameFor(name);
    QString value = scan(reader_, known, name);
    const std::size_t slot = known ? static_cast<std::size_t>(known - names_.data()) : kNone;
    if (slot < kKeptNames) {
        FieldPrint* p = print(true);
        const std::uint32_t bit = std::uint32_t{1} << slot;
        // A text read again is the same text: it counts once.
        if (p && (p->read & bit) == 0) {
            p->sum += TextFingerprint::ofNamed(known->print, value);
            p->read |= bit;
        }
    }
    return value;
}

TextFingerprint DaoFieldLookup::known(const Variant& database, const QString& tableName,
                                      const QString& fieldName,
                                      std::span<const QString* const> names) {
    if (!database_ || database.objectAddress() != database_.get()) return {};
    try {
        if (!find(database, tableName, fieldName)) return {};
    } catch (const automation::AutomationError&) {
        return {};
    }
    // Callers ask for the same names field after field: which kept names
    // they are is worked out once.
    bool same = names.size() == askedNames_.size();
    for (std::size_t i = 0; same && i < names.size(); ++i) {
        same = sameText(*names[i], askedNames_[i]);
    }
    if (!same) {
        askedNames_.clear();
        askedMask_ = 0;
        for (const QString* name : names) {
            askedNames_.push_back(*name);
            const Name* n = nameFor(*name);
            const std::size_t slot = n ? static_cast<std::size_t>(n - names_.data()) : kNone;
            askedMask_ = (slot < kKeptNames && askedMask_ != kNotKept)
                             ? askedMask_ | (std::uint32_t{1} << slot)
                             : kNotKept;
        }
    }
    if (askedMask_ == kNotKept) return {};
    const FieldPrint* p = print(false);
    if (!p || p->read != askedMask_) return {};
    return p->sum;
}

DaoFieldLookup::Name* DaoFieldLookup::nameFor(const QString& name) {
    // Callers ask for the same few names over and over, as a rule in the
    // same order: the name after the last one asked for first.
    if (next_ < names_.size() && sameText(names_[next_].text, name)) {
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
    for (std::size_t k = 0; k < dao::FieldPropertyReader::kBuiltInCount; ++k) {
        if (dao::FieldPropertyReader::kBuiltInNames[k] == name) {
            builtIn = k;
            break;
        }
    }
    names_.push_back({name, TextFingerprint::of(name), builtIn, {}, nullptr});
    next_ = 0;
    return &names_.back();
}

QString DaoFieldLookup::scan(const dao::FieldPropertyReader& properties, Name* known,
                             const QString& name) {
    const std::size_t n = properties.count();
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
    if (n == dao::FieldPropertyReader::kBuiltInCount) return QString();
    const std::shared_ptr<const jet::PropertyBlob>& blob = properties.sharedBlob();
    if (known->poolOf != blob) {
        known->pool.clear();
        for (std::size_t i = 0; i < blob->nameCount(); ++i) {
            if (blob->poolName(i) == name) known->pool.push_back(static_cast<std::uint16_t>(i));
        }
        known->poolOf = blob;
    }
    if (known->pool.empty()) return QString();
    for (std::size_t i = dao::FieldPropertyReader::kBuiltInCount; i < n; ++i) {
        const std::uint16_t at = properties.poolIndexAt(i);
        if (std::find(known->pool.begin(), known->pool.end(), at) == known->pool.end()) continue;
        QString value = properties.valueAt(i).toText();
        if (!value.isEmpty()) return value;
    }
    return QString();
}

}  // namespace schema
