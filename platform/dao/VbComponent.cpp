/*
 * Answers the late-bound members of one VBA module: each read looks the module up by position in
 * the project that the shared VbaSource keeps, and its text is fetched through the same source and
 * wrapped in a VbCodeModule.
 */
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
        // Read once; a damaged module fails here, each time it is asked.
        if (!codeRead_) {
            vba::VbaProjectReader::Code code = source_->code(position_);
            if (code.hasSource) code_ = automation::makeObject<VbCodeModule>(std::move(code.text));
            // Set only after the source has answered: a throw above leaves it false, so the next
            // read tries again, while a module without source is remembered as a null code_.
            codeRead_ = true;
        }
        return code_ ? Variant(code_) : Variant();
    }
    notSupported(member);
}

}  // namespace dao
