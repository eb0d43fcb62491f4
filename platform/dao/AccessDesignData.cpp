/*
 * Flattens a design's tree of objects into plain lists that the automation objects refer into.
 * Object 0 is the form or report itself and gives the design's own properties; each later object
 * becomes either a default or a control, with its place in the tree reduced to the names of its
 * section and parent. The result is shared as const, so those references stay valid as long as
 * someone holds it.
 */
#include "platform/dao/AccessDesignData.h"

#include <QCryptographicHash>

#include "platform/jet/AccessDesignReader.h"
#include "platform/jet/FormFormat.h"
#include "platform/jet/FormProperties.h"

namespace dao {

namespace {

// The property id of a design object's own name.
constexpr std::uint16_t kNameId = 20;

std::vector<AccessPropertyData> propertiesOf(const jet::FormObject& o) {
    std::vector<AccessPropertyData> out;
    out.reserve(o.records.size());
    for (const jet::FormRecord& r : o.records) {
        AccessPropertyData& p = out.emplace_back();
        p.id = r.id;
        p.name = jet::FormProperties::name(r.id);
        // Taken before the fallback fills the name in; afterwards a record without a known name,
        // such as id 300 shown as "300", would look named.
        p.named = !p.name.isEmpty();
        if (!p.named) p.name = QString::number(r.id);
        p.value = jet::FormProperties::valueText(r);
    }
    return out;
}

QString nameOf(const jet::FormObject& o) {
    for (const jet::FormRecord& r : o.records) {
        // A record with the name's id but another type is passed over. Without a match the name is
        // empty, and the caller makes one up.
        if (r.id == kNameId &&
            (r.type == jet::form_format::kText || r.type == jet::form_format::kMemo)) {
            return jet::FormProperties::valueText(r);
        }
    }
    return QString();
}

QString typeNameOf(std::uint16_t type) {
    const QString n = jet::FormProperties::typeName(type);
    return n.isEmpty() ? QStringLiteral("Control %1").arg(type) : n;
}

}  // namespace

std::shared_ptr<const AccessDesignData> AccessDesignData::from(const jet::AccessDesign& design) {
    auto d = std::make_shared<AccessDesignData>();
    d->name = design.name;
    d->decoded = design.decoded;
    d->failure = design.failure;
    if (!design.decoded) {
        // A design that is not decoded carries either a failure or a digest, not both, and its
        // lists stay empty.
        if (design.failure.isEmpty()) {
            d->designDigest = QString::fromLatin1(
                QCryptographicHash::hash(design.stored, QCryptographicHash::Sha256).toHex());
        }
        return d;
    }
    const std::vector<jet::FormObject>& objects = design.blob.objects;
    if (objects.empty()) return d;
    d->properties = propertiesOf(objects[0]);
    // Indexed like `objects`, because parent links are positions there; positions in `controls`
    // differ once an object has gone to `defaults`.
    std::vector<QString> names(objects.size());
    int breakLevels = 0;
    for (std::size_t i = 1; i < objects.size(); ++i) {
        const jet::FormObject& o = objects[i];
        const bool section = jet::FormProperties::isSection(o.type);
        if (o.depth == 1 && !section) {
            // A default control of its type, or a grouping level.
            AccessControlData& c = d->defaults.emplace_back();
            c.controlType = o.type;
            c.typeName = typeNameOf(o.type);
            // Grouping levels share one type, so they are numbered from 1 to tell them apart.
            c.name = o.type == jet::form_format::kTypeBreakLevel
                         ? QStringLiteral("%1 %2").arg(c.typeName).arg(++breakLevels)
                         : c.typeName;
            c.properties = propertiesOf(o);
            names[i] = c.name;
            continue;
        }
        AccessControlData& c = d->controls.emplace_back();
        c.controlType = o.type;
        c.typeName = typeNameOf(o.type);
        c.name = nameOf(o);
        // The number is the object's position in the design, not a count per type: a nameless
        // object of unnamed type 300 at position 7 becomes "Control 300 7".
        if (c.name.isEmpty()) c.name = QStringLiteral("%1 %2").arg(c.typeName).arg(i);
        names[i] = c.name;
        c.properties = propertiesOf(o);
        if (!section) {
            // The nearest enclosing section, and the control it sits in.
            for (int up = o.parent; up > 0; up = objects[static_cast<std::size_t>(up)].parent) {
                const jet::FormObject& a = objects[static_cast<std::size_t>(up)];
                if (jet::FormProperties::isSection(a.type)) {
                    c.section = names[static_cast<std::size_t>(up)];
                    break;
                }
                // Only the first name met going up is kept, so a text box on a page of a tab
                // control gets the page as parent, while the walk goes on to find the section.
                if (c.parent.isEmpty()) c.parent = names[static_cast<std::size_t>(up)];
            }
        }
    }
    return d;
}

}  // namespace dao
