#include "schema/DaoFormReader.h"

namespace schema {

using automation::Variant;

namespace {

const QString kName = QStringLiteral("Name");
const QString kCount = QStringLiteral("Count");
const QString kItem = QStringLiteral("Item");
const QString kProperties = QStringLiteral("Properties");

std::vector<SchemaFormProperty> propertiesOf(const Variant& owner) {
    const Variant properties = owner.get(kProperties);
    const std::int64_t n = properties.get(kCount).toInt();
    std::vector<SchemaFormProperty> out;
    out.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        const Variant p = properties.get(kItem, i);
        SchemaFormProperty& x = out.emplace_back();
        x.name = p.get(kName).toText();
        x.value = p.get(QStringLiteral("Value")).toText();
        x.id = static_cast<int>(p.get(QStringLiteral("Id")).toInt());
        x.named = p.get(QStringLiteral("Named")).toBool();
    }
    return out;
}

std::vector<SchemaControl> controlsOf(const Variant& form, const QString& member) {
    const Variant controls = form.get(member);
    const std::int64_t n = controls.get(kCount).toInt();
    std::vector<SchemaControl> out;
    out.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        const Variant c = controls.get(kItem, i);
        SchemaControl& x = out.emplace_back();
        x.name = c.get(kName).toText();
        x.type = c.get(QStringLiteral("TypeName")).toText();
        x.typeNumber = static_cast<int>(c.get(QStringLiteral("ControlType")).toInt());
        x.section = c.get(QStringLiteral("Section")).toText();
        x.parent = c.get(QStringLiteral("Parent")).toText();
        x.properties = propertiesOf(c);
    }
    return out;
}

}  // namespace

std::vector<SchemaForm> DaoFormReader::read(const Variant& database, const QString& member) {
    const Variant all = database.get(member);
    const std::int64_t n = all.get(kCount).toInt();
    std::vector<SchemaForm> out;
    out.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        const Variant f = all.get(kItem, i);
        SchemaForm& x = out.emplace_back();
        x.name = f.get(kName).toText();
        x.failure = f.get(QStringLiteral("Failure")).toText();
        x.decoded = f.get(QStringLiteral("Decoded")).toBool();
        if (!x.failure.isEmpty()) continue;
        if (!x.decoded) {
            x.fingerprint = f.get(QStringLiteral("DesignDigest")).toText();
            continue;
        }
        x.recordSource = f.get(QStringLiteral("RecordSource")).toText();
        x.properties = propertiesOf(f);
        x.controls = controlsOf(f, QStringLiteral("Controls"));
        x.defaults = controlsOf(f, QStringLiteral("Defaults"));
    }
    return out;
}

}  // namespace schema
