#pragma once

#include "platform/automation/DispatchObject.h"

namespace dao {

// Base of the server objects that read through the engine: an engine
// failure inside any member leaves it as an AutomationError with the text
// the server reports.
class EngineObject : public automation::DispatchObject {
public:
    automation::Variant get(const QString& member) final;
    automation::Variant getIndexed(const QString& member, const automation::Variant& index) final;
    void put(const QString& member, const automation::Variant& value) final;
    automation::Variant call(const QString& member,
                             const std::vector<automation::Variant>& args) final;

protected:
    // Whether a member name is `name` (ASCII), letter case ignored. Decides
    // plain ASCII names without a general case-insensitive comparison; the
    // base class decides the rest.
    template <std::size_t N>
    static bool named(const QString& member, const char (&name)[N]) {
        constexpr qsizetype n = static_cast<qsizetype>(N - 1);
        // Names equal without regard to case have equal lengths.
        if (member.size() != n) return false;
        const QChar* m = member.constData();
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t u = m[k].unicode();
            const auto c = static_cast<char16_t>(name[k]);
            if (u == c) continue;
            if (u >= kAsciiEnd) return DispatchObject::named(member, name);
            if (asciiLower(u) != asciiLower(c)) return false;
        }
        return true;
    }

    virtual automation::Variant read(const QString& member) { notSupported(member); }
    virtual automation::Variant readIndexed(const QString& member, const automation::Variant&) {
        notSupported(member);
    }
    virtual void write(const QString& member, const automation::Variant&) { notSupported(member); }
    virtual automation::Variant invoke(const QString& member,
                                       const std::vector<automation::Variant>&) {
        notSupported(member);
    }
    // The name an engine failure is reported with ("Could not find file '<name>'.").
    virtual QString openedName() const { return QString(); }

private:
    static constexpr char16_t kAsciiEnd = 0x80;
    static constexpr char16_t asciiLower(char16_t u) {
        return (u >= u'A' && u <= u'Z') ? static_cast<char16_t>(u + (u'a' - u'A')) : u;
    }
};

}  // namespace dao
