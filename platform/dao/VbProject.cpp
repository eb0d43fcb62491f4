/*
 * Presents a VBA project as an automation object. The constructor takes the module and reference
 * names from the shared VbaSource and builds two collections over them, whose callbacks make a
 * VbComponent or VbReference for a position. The plain members are looked up in the project's info
 * at each read.
 */
#include "platform/dao/VbProject.h"

#include "platform/dao/DaoCollection.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/VbComponent.h"
#include "platform/dao/VbReference.h"
#include "platform/dao/VbaSource.h"

namespace dao {

using automation::Variant;

VbProject::VbProject(std::shared_ptr<VbaSource> source) : source_(std::move(source)) {
    // The source must have a project here: project() gives null for a file without one.
    const vba::VbaProject& p = *source_->project();
    std::vector<QString> modules;
    // Names go in in project order, so name k belongs to modules.at(k), the position its
    // VbComponent is given.
    for (const vba::VbaProject::Module& m : p.modules) modules.push_back(m.entry.name);
    // The callbacks hold the source and not this object, so a collection that outlives the project
    // object can still make its items.
    auto shared = source_;
    components_ = automation::makeObject<DaoCollection>(
        std::move(modules),
        [shared](std::size_t k) {
            return automation::ObjectRef(automation::makeObject<VbComponent>(shared, k));
        },
        text::itemNotFound());
    std::vector<QString> references;
    for (const vba::VbaReference& r : p.references) references.push_back(r.name);
    references_ = automation::makeObject<DaoCollection>(
        std::move(references),
        [shared](std::size_t k) {
            return automation::ObjectRef(
                automation::makeObject<VbReference>(shared->project()->references.at(k)));
        },
        text::itemNotFound());
}

Variant VbProject::read(const QString& member) {
    const vba::VbaProjectInfo& info = source_->project()->info;
    if (named(member, "Name")) return Variant(info.name);
    if (named(member, "Description")) return Variant(info.description);
    if (named(member, "HelpFile")) return Variant(info.helpFile);
    if (named(member, "HelpContextID")) return Variant(static_cast<std::int64_t>(info.helpContext));
    if (named(member, "ConditionalCompilationArguments")) return Variant(info.constants);
    if (named(member, "VBComponents")) return Variant(components_);
    if (named(member, "References")) return Variant(references_);
    notSupported(member);
}

Variant VbProject::readIndexed(const QString& member, const Variant& index) {
    if (named(member, "VBComponents")) return components_->item(index);
    if (named(member, "References")) return references_->item(index);
    notSupported(member);
}

}  // namespace dao
