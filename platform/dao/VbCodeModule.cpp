#include "platform/dao/VbCodeModule.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"

namespace dao {

using automation::Variant;

namespace {

// The number of "\n" in a text (a plain loop the compiler vectorises).
qsizetype lineEnds(QStringView text) {
    return std::count(text.utf16(), text.utf16() + text.size(), u'\n');
}

}  // namespace

VbCodeModule::VbCodeModule(QString code)
    : code_(std::move(code)), lines_(code_.isEmpty() ? 0 : lineEnds(code_) + 1) {}

Variant VbCodeModule::read(const QString& member) {
    if (named(member, "CountOfLines")) return Variant(lines_);
    notSupported(member);
}

Variant VbCodeModule::invoke(const QString& member, const std::vector<Variant>& args) {
    if (named(member, "Lines")) {
        expectArgs(member, args, 2, 2);
        const std::int64_t start = args[0].toInt();
        const std::int64_t count = args[1].toInt();
        if (start < 1 || count < 0 || (count > 0 && start > lines_) || start - 1 + count > lines_) {
            throw automation::AutomationError(QStringLiteral("Invalid procedure call or argument"));
        }
        // All of them as they are kept, without a copy.
        if (start == 1 && count == lines_) return Variant(code_);
        // The lines from `start`: past start - 1 line ends, up to `count` more.
        qsizetype from = 0;
        for (std::int64_t k = 1; k < start; ++k) from = code_.indexOf(QLatin1Char('\n'), from) + 1;
        qsizetype to = from;
        for (std::int64_t k = 0; k < count && to >= 0; ++k) {
            to = code_.indexOf(QLatin1Char('\n'), k == 0 ? to : to + 1);
        }
        QStringView lines = QStringView(code_).mid(from, to < 0 ? -1 : to - from);
        if (lines.endsWith(u'\r')) lines.chop(1);  // the last line's end
        return Variant(lines.toString());
    }
    notSupported(member);
}

}  // namespace dao
