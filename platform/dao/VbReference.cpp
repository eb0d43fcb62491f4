/*
 * Answers each member from the object's own copy of one reference record, so it needs neither the
 * project nor the database once made.
 */
#include "platform/dao/VbReference.h"

namespace dao {

using automation::Variant;

Variant VbReference::read(const QString& member) {
    if (named(member, "Name")) return Variant(reference_.name);
    if (named(member, "Guid")) return Variant(reference_.guid);
    if (named(member, "Major")) return Variant(reference_.major);
    if (named(member, "Minor")) return Variant(reference_.minor);
    if (named(member, "FullPath")) return Variant(reference_.path);
    if (named(member, "Kind")) {
        switch (reference_.kind) {
            case vba::VbaReference::Kind::Project:
                return Variant(kProject);
            case vba::VbaReference::Kind::Control:
                return Variant(kControl);
            case vba::VbaReference::Kind::Registered:
                break;
        }
        // Registered ends here, as would a kind the switch does not name, so Kind always has a
        // number.
        return Variant(kTypeLibrary);
    }
    notSupported(member);
}

}  // namespace dao
