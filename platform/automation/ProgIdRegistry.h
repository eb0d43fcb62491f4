#pragma once

#include <QString>
#include <functional>
#include <map>

#include "platform/automation/DispatchObject.h"

namespace automation {

// The automation servers this process knows, by ProgID. Tests remove an
// entry to play a machine on which that server is not installed.
class ProgIdRegistry {
public:
    using Factory = std::function<ObjectRef()>;

    static ProgIdRegistry& instance();

    void add(const QString& progId, Factory factory);
    bool remove(const QString& progId);
    bool contains(const QString& progId) const;

    // A new object. Fails with the system's text followed by
    // ", ProgID: " and the ProgID in double quotes.
    ObjectRef create(const QString& progId) const;

private:
    std::map<QString, Factory> factories_;
};

// Shorthand for ProgIdRegistry::instance().create(progId), as a value.
Variant createOleObject(const QString& progId);

}  // namespace automation
