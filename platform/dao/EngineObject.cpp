#include "platform/dao/EngineObject.h"

#include "platform/dao/DaoErrors.h"
#include "platform/jet/JetError.h"

namespace dao {

using automation::Variant;

Variant EngineObject::get(const QString& member) {
    try {
        return read(member);
    } catch (const jet::JetError& e) {
        throw fromEngine(e, openedName());
    }
}

Variant EngineObject::getIndexed(const QString& member, const Variant& index) {
    try {
        return readIndexed(member, index);
    } catch (const jet::JetError& e) {
        throw fromEngine(e, openedName());
    }
}

void EngineObject::put(const QString& member, const Variant& value) {
    try {
        write(member, value);
    } catch (const jet::JetError& e) {
        throw fromEngine(e, openedName());
    }
}

Variant EngineObject::call(const QString& member, const std::vector<Variant>& args) {
    try {
        return invoke(member, args);
    } catch (const jet::JetError& e) {
        throw fromEngine(e, openedName());
    }
}

}  // namespace dao
