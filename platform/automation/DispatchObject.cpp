#include "platform/automation/DispatchObject.h"

#include "platform/automation/AutomationError.h"

namespace automation {

Variant DispatchObject::get(const QString& member) { notSupported(member); }

Variant DispatchObject::getIndexed(const QString& member, const Variant&) {
    notSupported(member);
}

void DispatchObject::put(const QString& member, const Variant&) { notSupported(member); }

Variant DispatchObject::call(const QString& member, const std::vector<Variant>&) {
    notSupported(member);
}

bool DispatchObject::named(const QString& member, const char* name) {
    return member.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void DispatchObject::notSupported(const QString& member) {
    throw AutomationError(
        QStringLiteral("Method '%1' not supported by automation object").arg(member));
}

void DispatchObject::expectArgs(const QString& member, const std::vector<Variant>& args,
                                std::size_t min, std::size_t max) {
    if (args.size() < min || args.size() > max) {
        throw AutomationError(
            QStringLiteral("Invalid number of parameters for '%1'").arg(member));
    }
}

}  // namespace automation
