#include "platform/dao/VbComponent.h"

#include "platform/dao/VbCodeModule.h"
#include "platform/dao/VbaSource.h"

namespace dao {

using automation::Variant;

VbComponent::VbComponent(std::shared_ptr<VbaSource> source, std::size_t position)
    : source_(std::move(source)), position_(position) {}

Variant VbComponent::read(const QString& member) {
    const vba::VbaProject::Module& m = source_->project()->modules.at(position_);
    if (named(member, "Name")) return Variant(m.entry.name);
    if (named(member, "Type")) {
        switch (m.kind) {
            case vba::VbaModuleKind::Class:
                return Variant(kClassModule);
            case vba::VbaModuleKind::Designer:
                return Variant(kDesigner);
            case vba::VbaModuleKind::Document:
                return Variant(kDocument);
            case vba::VbaModuleKind::Standard:
            case vba::VbaModuleKind::Unknown:
                break;
        }
        return Variant(kStandardModule);
    }
    if (named(member, "CodeModule")) {
        // Read anew each time and not kept: a project's code can be large,
        // and a reader holds the CodeModule while it reads the lines. A
        // damaged module fails here.
        vba::VbaProjectReader::Code code = source_->code(position_);
        if (!code.hasSource) return Variant();
        return Variant(automation::makeObject<VbCodeModule>(std::move(code.text)));
    }
    notSupported(member);
}

}  // namespace dao
