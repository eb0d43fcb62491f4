/*
 * Answers reads on one macro of a shared store, found by its position there. Xml and Actions both
 * go through `grid`, so the rows are fetched once for both, while Name comes from the store's list
 * of names without touching them.
 */
#include "platform/dao/AccessMacro.h"

#include "platform/dao/AccessMacroAction.h"
#include "platform/dao/DaoErrors.h"
#include "platform/jet/MacroStore.h"

namespace dao {

using automation::Variant;

AccessMacro::AccessMacro(std::shared_ptr<jet::MacroStore> store, std::size_t position)
    : store_(std::move(store)), position_(position) {}

const std::vector<jet::MacroGridEntry>& AccessMacro::grid() {
    // If the store throws, grid_ stays unset and the next use tries again; a grid without rows is
    // kept like any other.
    if (!grid_) grid_ = store_->grid(position_);
    return *grid_;
}

DaoCollection& AccessMacro::actions() {
    if (!actions_) {
        std::vector<QString> names;
        // Names count from 1 but positions from 0: the text "1" finds the first row, the number 1
        // the second.
        for (std::size_t i = 0; i < grid().size(); ++i) names.push_back(QString::number(i + 1));
        actions_ = automation::makeObject<DaoCollection>(
            std::move(names),
            [rows = grid()](std::size_t k) {
                return automation::ObjectRef(automation::makeObject<AccessMacroAction>(rows[k]));
            },
            text::itemNotFound());
    }
    return *actions_;
}

Variant AccessMacro::read(const QString& member) {
    if (named(member, "Name")) return Variant(store_->names().at(position_));
    if (named(member, "Xml")) {
        const auto xml = jet::MacroStore::xml(grid());
        return xml ? Variant(*xml) : Variant();
    }
    if (named(member, "Actions")) {
        actions();
        return Variant(actions_);
    }
    notSupported(member);
}

Variant AccessMacro::readIndexed(const QString& member, const Variant& index) {
    if (named(member, "Actions")) return actions().item(index);
    notSupported(member);
}

}  // namespace dao
