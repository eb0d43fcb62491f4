/*
 * Answers reads on one row of a macro's action grid, which it holds by value. The arguments are
 * reached one at a time by position, with ArgumentCount giving the limit.
 */
#include "platform/dao/AccessMacroAction.h"

#include "platform/automation/AutomationError.h"

namespace dao {

using automation::Variant;

Variant AccessMacroAction::read(const QString& member) {
    if (named(member, "MacroName")) return Variant(row_.macroName);
    if (named(member, "Condition")) return Variant(row_.condition);
    if (named(member, "Comment")) return Variant(row_.comment);
    if (named(member, "Action")) return Variant(row_.actionName);
    if (named(member, "ArgumentCount")) {
        return Variant(static_cast<std::int64_t>(row_.arguments.size()));
    }
    notSupported(member);
}

Variant AccessMacroAction::readIndexed(const QString& member, const Variant& index) {
    if (named(member, "Argument")) {
        const std::int64_t i = index.toInt();
        // With three arguments, positions 0 to 2 pass and 3 throws. The test is made on the 64-bit
        // value, before the cast below could narrow it.
        if (i < 0 || i >= row_.arguments.size()) {
            throw automation::AutomationError(
                QStringLiteral("Argument %1 of a macro row out of range.").arg(i));
        }
        return Variant(row_.arguments.at(static_cast<qsizetype>(i)));
    }
    notSupported(member);
}

}  // namespace dao
