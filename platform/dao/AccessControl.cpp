/*
 * Answers reads on one section or control of a design, and builds the collections of properties
 * and controls that are handed out for it and for a form. Both builders copy just the names up
 * front; an item object is made when its position is first asked for. Items and collections share
 * ownership of the design, because they refer into it instead of copying its data.
 */
#include "platform/dao/AccessControl.h"

#include "platform/dao/AccessProperty.h"
#include "platform/dao/DaoCollection.h"
#include "platform/dao/DaoErrors.h"

namespace dao {

// `data` must lie inside `design`: only a reference to it is kept, and holding the design is what
// keeps that reference valid.
AccessControl::AccessControl(std::shared_ptr<const AccessDesignData> design,
                             const AccessControlData& data)
    : design_(std::move(design)), data_(data) {}

AccessControl::~AccessControl() = default;

automation::Ref<DaoCollection> AccessControl::propertiesOf(
    const std::shared_ptr<const AccessDesignData>& design,
    const std::vector<AccessPropertyData>& properties) {
    std::vector<QString> names;
    names.reserve(properties.size());
    for (const AccessPropertyData& p : properties) names.push_back(p.name);
    // The factory holds the design by value but the vector by reference, so the vector must belong
    // to that design; a temporary one would be gone when an item is made later.
    return automation::makeObject<DaoCollection>(
        std::move(names),
        [design, &properties](std::size_t k) {
            return automation::ObjectRef(
                automation::makeObject<AccessProperty>(design, properties[k]));
        },
        text::itemNotFound());
}

automation::Ref<DaoCollection> AccessControl::controlsOf(
    const std::shared_ptr<const AccessDesignData>& design,
    const std::vector<AccessControlData>& controls) {
    std::vector<QString> names;
    names.reserve(controls.size());
    for (const AccessControlData& c : controls) names.push_back(c.name);
    return automation::makeObject<DaoCollection>(
        std::move(names),
        [design, &controls](std::size_t k) {
            return automation::ObjectRef(
                automation::makeObject<AccessControl>(design, controls[k]));
        },
        text::itemNotFound());
}

automation::Variant AccessControl::read(const QString& member) {
    if (named(member, "Name")) return automation::Variant(data_.name);
    if (named(member, "ControlType")) return automation::Variant(data_.controlType);
    if (named(member, "TypeName")) return automation::Variant(data_.typeName);
    if (named(member, "Section")) return automation::Variant(data_.section);
    if (named(member, "Parent")) return automation::Variant(data_.parent);
    if (named(member, "Properties")) {
        // Built on first use and kept, so later reads share one collection and the items it has
        // made.
        if (!properties_) properties_ = propertiesOf(design_, data_.properties);
        return automation::Variant(properties_);
    }
    notSupported(member);
}

automation::Variant AccessControl::readIndexed(const QString& member,
                                               const automation::Variant& index) {
    if (named(member, "Properties")) {
        if (!properties_) properties_ = propertiesOf(design_, data_.properties);
        // A text index is looked up as a name; any other is taken as a position from 0.
        return properties_->item(index);
    }
    notSupported(member);
}

}  // namespace dao
