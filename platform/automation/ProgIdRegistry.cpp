#include "platform/automation/ProgIdRegistry.h"

#include "platform/automation/AutomationError.h"

namespace automation {

namespace {

QString key(const QString& progId) {
    return progId.toLower();
}

QString withProgId(const QString& text, const QString& progId) {
    return text + QStringLiteral(", ProgID: \"") + progId + QLatin1Char('"');
}

}  // namespace

ProgIdRegistry& ProgIdRegistry::instance() {
    static ProgIdRegistry registry;
    return registry;
}

void ProgIdRegistry::add(const QString& progId, Factory factory) {
    factories_[key(progId)] = std::move(factory);
}

bool ProgIdRegistry::remove(const QString& progId) {
    return factories_.erase(key(progId)) > 0;
}

bool ProgIdRegistry::contains(const QString& progId) const {
    return factories_.count(key(progId)) > 0;
}

ObjectRef ProgIdRegistry::create(const QString& progId) const {
    auto it = factories_.find(key(progId));
    if (it == factories_.end()) {
        throw AutomationError(withProgId(QStringLiteral("Invalid class string"), progId));
    }
    try {
        ObjectRef object = it->second();
        if (!object) {
            throw AutomationError(QStringLiteral("Server execution failed"));
        }
        return object;
    } catch (const AutomationError& e) {
        throw AutomationError(withProgId(e.text(), progId));
    }
}

Variant createOleObject(const QString& progId) {
    return Variant(ProgIdRegistry::instance().create(progId));
}

}  // namespace automation
