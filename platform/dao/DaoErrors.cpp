#include "platform/dao/DaoErrors.h"

#include "platform/jet/JetError.h"

namespace dao {

namespace text {
QString couldNotFindFile(const QString& name) {
    return QStringLiteral("Could not find file '%1'.").arg(name);
}
QString unrecognizedFormat(const QString& name) {
    return QStringLiteral("Unrecognized database format '%1'.").arg(name);
}
QString notAValidPassword() {
    return QStringLiteral("Not a valid password.");
}
QString itemNotFound() {
    return QStringLiteral("Item not found in this collection.");
}
QString invalidOperation() {
    return QStringLiteral("Invalid operation.");
}
QString propertyNotFound() {
    return QStringLiteral("Property not found.");
}
}  // namespace text

automation::AutomationError fromEngine(const jet::JetError& error, const QString& openedName) {
    using Kind = jet::JetError::Kind;
    switch (error.kind()) {
        case Kind::FileNotFound:
            return automation::AutomationError(text::couldNotFindFile(openedName));
        case Kind::UnknownFormat:
            return automation::AutomationError(text::unrecognizedFormat(openedName));
        case Kind::WrongPassword:
            return automation::AutomationError(text::notAValidPassword());
        case Kind::NotFound:
            return automation::AutomationError(text::itemNotFound());
        case Kind::NotReadable:
        case Kind::NotAFile:
        case Kind::Empty:
        case Kind::Encrypted:
        case Kind::Damaged:
            break;
    }
    return automation::AutomationError(error.text());
}

}  // namespace dao
