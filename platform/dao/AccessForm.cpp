/*
 * Answers reads on one form or report from its flattened design. Plain members come straight from
 * the design, while the three collections are built on first use and then kept. Plain and indexed
 * reads both go through `collection`, which also turns away unknown members.
 */
#include "platform/dao/AccessForm.h"

#include "platform/dao/AccessControl.h"
#include "platform/dao/DaoCollection.h"

namespace dao {

AccessForm::AccessForm(std::shared_ptr<const AccessDesignData> design)
    : design_(std::move(design)) {}

AccessForm::~AccessForm() = default;

DaoCollection& AccessForm::collection(const QString& member) {
    if (named(member, "Properties")) {
        if (!properties_) properties_ = AccessControl::propertiesOf(design_, design_->properties);
        return *properties_;
    }
    if (named(member, "Controls")) {
        // The collection refers to this vector inside the design, so the shared design is passed
        // along to keep it alive.
        if (!controls_) controls_ = AccessControl::controlsOf(design_, design_->controls);
        return *controls_;
    }
    if (named(member, "Defaults")) {
        if (!defaults_) defaults_ = AccessControl::controlsOf(design_, design_->defaults);
        return *defaults_;
    }
    notSupported(member);
}

automation::Variant AccessForm::read(const QString& member) {
    if (named(member, "Name")) return automation::Variant(design_->name);
    if (named(member, "Decoded")) return automation::Variant(design_->decoded);
    if (named(member, "DesignDigest")) return automation::Variant(design_->designDigest);
    if (named(member, "Failure")) return automation::Variant(design_->failure);
    if (named(member, "RecordSource")) {
        // RecordSource is not a field of the design but one of its properties, so it is searched
        // for by exact name; a design without one gives an empty text, not an error.
        for (const AccessPropertyData& p : design_->properties) {
            if (p.named && p.name == QLatin1String("RecordSource")) {
                return automation::Variant(p.value);
            }
        }
        return automation::Variant(QString());
    }
    collection(member);  // made on first use; fails for any other member
    if (named(member, "Properties")) return automation::Variant(properties_);
    if (named(member, "Controls")) return automation::Variant(controls_);
    // Any other member has already failed in `collection`, so only Defaults is left here.
    return automation::Variant(defaults_);
}

automation::Variant AccessForm::readIndexed(const QString& member,
                                            const automation::Variant& index) {
    return collection(member).item(index);
}

}  // namespace dao
