#pragma once

#include <QString>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/automation/Variant.h"

namespace automation {

// An object that answers members by name, as an IDispatch server does.
// Member names match without regard to letter case. Every member an object
// does not answer fails with an AutomationError.
//
// Objects are made with makeObject and held through Ref; the last reference
// to go deletes the object. An object belongs to the thread that made it.
class DispatchObject {
public:
    DispatchObject() = default;
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;
    virtual ~DispatchObject() = default;

    // The reference count. An object that lives inside another one may
    // count its references with its keeper instead.
    virtual void addRef() { ++refs_; }
    virtual void release() {
        if (--refs_ == 0) delete this;
    }

    virtual Variant get(const QString& member);
    virtual Variant getIndexed(const QString& member, const Variant& index);
    virtual void put(const QString& member, const Variant& value);
    virtual Variant call(const QString& member, const std::vector<Variant>& args);

protected:
    // Whether a member name is `name` (ASCII), letter case ignored. The
    // common spellings (exactly as written, or differing only in ASCII
    // letter case) are decided here; anything else goes to a general
    // case-insensitive comparison.
    template <std::size_t N>
    static bool named(const QString& member, const char (&name)[N]) {
        constexpr qsizetype n = static_cast<qsizetype>(N - 1);
        // Names equal without regard to case have equal lengths.
        if (member.size() != n) return false;
        // The exact spelling, compared without a branch per letter.
        const char16_t* m = reinterpret_cast<const char16_t*>(member.constData());
        unsigned difference = 0;
        for (qsizetype k = 0; k < n; ++k) difference |= m[k] ^ static_cast<char16_t>(name[k]);
        return difference == 0 || namedIgnoringCase(member, name);
    }
    // The same for a name spelled in UTF-16: the exact spelling costs a
    // single comparison of memory.
    template <std::size_t N>
    static bool named(const QString& member, const char16_t (&name)[N]) {
        constexpr qsizetype n = static_cast<qsizetype>(N - 1);
        if (member.size() != n) return false;
        return std::memcmp(member.constData(), name, n * sizeof(char16_t)) == 0 ||
               namedIgnoringCase(member, name);
    }
    [[noreturn]] static void notSupported(const QString& member);
    // Checks the number of positional arguments of a call.
    static void expectArgs(const QString& member, const std::vector<Variant>& args, std::size_t min,
                           std::size_t max);

private:
    static bool namedIgnoringCase(const QString& member, const char* name);
    static bool namedIgnoringCase(const QString& member, const char16_t* name);

    std::uint32_t refs_ = 0;
};

}  // namespace automation
