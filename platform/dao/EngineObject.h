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
};

}  // namespace dao
