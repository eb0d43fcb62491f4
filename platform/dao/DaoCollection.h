#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/dao/EngineObject.h"
#include "platform/dao/FoldedNameIndex.h"

namespace dao {

// A collection of named items (TableDefs, Fields, Properties, ...): Count,
// and the item by position from 0 or by name (letter case ignored). Items
// are made on first use and then kept. A lookup by name goes through a hash
// of the names, made on the first such lookup.
class DaoCollection : public EngineObject {
public:
    using Factory = std::function<automation::ObjectRef(std::size_t position)>;

    // `notFound` is the text a missing item fails with.
    DaoCollection(std::vector<QString> names, Factory factory, QString notFound);
    DaoCollection(const DaoCollection&) = delete;
    DaoCollection& operator=(const DaoCollection&) = delete;

    std::size_t count() const { return names_.size(); }
    const std::vector<QString>& names() const { return names_; }
    // The item at an index: a position, or a name.
    automation::Variant item(const automation::Variant& index);
    // The position of the item at an index, without making the item; fails
    // as item() does.
    std::size_t position(const automation::Variant& index);
    std::size_t position(const QString& name);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;
    automation::Variant invoke(const QString& member,
                               const std::vector<automation::Variant>& args) override;

private:
    std::vector<QString> names_;
    Factory factory_;
    QString notFound_;
    std::vector<automation::ObjectRef> items_;
    FoldedNameIndex index_;
    std::size_t last_ = FoldedNameIndex::kNotFound;  // the position last found by name
};

}  // namespace dao
