#include "platform/automation/DispatchObject.h"

#include <type_traits>

#include "platform/automation/AutomationError.h"

namespace automation {

Variant DispatchObject::get(const QString& member) {
    notSupported(member);
}

Variant DispatchObject::getIndexed(const QString& member, const Variant&) {
    notSupported(member);
}

void DispatchObject::put(const QString& member, const Variant&) {
    notSupported(member);
}

Variant DispatchObject::call(const QString& member, const std::vector<Variant>&) {
    notSupported(member);
}

namespace {

template <class Char>
bool sameIgnoringCase(const QString& member, const Char* name) {
    constexpr char16_t kAsciiEnd = 0x80;
    const auto lower = [](char16_t u) {
        return (u >= u'A' && u <= u'Z') ? static_cast<char16_t>(u + (u'a' - u'A')) : u;
    };
    const QChar* m = member.constData();
    for (qsizetype k = 0; k < member.size(); ++k) {
        const char16_t u = m[k].unicode();
        const auto c = static_cast<char16_t>(name[k]);
        if (u == c) continue;
        // Beyond ASCII, letter case is the general comparison's to decide.
        if (u >= kAsciiEnd || c >= kAsciiEnd) {
            if constexpr (std::is_same_v<Char, char>) {
                return member.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
            } else {
                return member.compare(QStringView(name), Qt::CaseInsensitive) == 0;
            }
        }
        if (lower(u) != lower(c)) return false;
    }
    return true;
}

}  // namespace

bool DispatchObject::namedIgnoringCase(const QString& member, const char* name) {
    return sameIgnoringCase(member, name);
}

bool DispatchObject::namedIgnoringCase(const QString& member, const char16_t* name) {
    return sameIgnoringCase(member, name);
}

void DispatchObject::notSupported(const QString& member) {
    throw AutomationError(
        QStringLiteral("Method '%1' not supported by automation object").arg(member));
}

void DispatchObject::expectArgs(const QString& member, const std::vector<Variant>& args,
                                std::size_t min, std::size_t max) {
    if (args.size() < min || args.size() > max) {
        throw AutomationError(QStringLiteral("Invalid number of parameters for '%1'").arg(member));
    }
}

}  // namespace automation
