#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/automation/Variant.h"

namespace automation {

// An object that answers members by name, as an IDispatch server does.
// Member names match without regard to letter case. Every member an object
// does not answer fails with an AutomationError.
class DispatchObject : public std::enable_shared_from_this<DispatchObject> {
public:
    virtual ~DispatchObject() = default;

    virtual Variant get(const QString& member);
    virtual Variant getIndexed(const QString& member, const Variant& index);
    virtual void put(const QString& member, const Variant& value);
    virtual Variant call(const QString& member, const std::vector<Variant>& args);

protected:
    static bool named(const QString& member, const char* name);
    [[noreturn]] static void notSupported(const QString& member);
    // Checks the number of positional arguments of a call.
    static void expectArgs(const QString& member, const std::vector<Variant>& args,
                           std::size_t min, std::size_t max);
};

}  // namespace automation
