#include "platform/dao/VbCodeModule.h"

#include "platform/automation/AutomationError.h"

namespace dao {

using automation::Variant;

VbCodeModule::VbCodeModule(const QString& code) {
    if (!code.isEmpty()) lines_ = code.split(QLatin1Char('\n'));
}

Variant VbCodeModule::read(const QString& member) {
    if (named(member, "CountOfLines")) return Variant(static_cast<std::int64_t>(lines_.size()));
    notSupported(member);
}

Variant VbCodeModule::invoke(const QString& member, const std::vector<Variant>& args) {
    if (named(member, "Lines")) {
        expectArgs(member, args, 2, 2);
        const std::int64_t start = args[0].toInt();
        const std::int64_t count = args[1].toInt();
        const auto n = static_cast<std::int64_t>(lines_.size());
        if (start < 1 || count < 0 || (count > 0 && start > n) || start - 1 + count > n) {
            throw automation::AutomationError(QStringLiteral("Invalid procedure call or argument"));
        }
        return Variant(lines_.mid(static_cast<qsizetype>(start - 1), static_cast<qsizetype>(count))
                           .join(QLatin1String("\r\n")));
    }
    notSupported(member);
}

}  // namespace dao
