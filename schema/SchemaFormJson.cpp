#include "schema/SchemaFormJson.h"

#include <QJsonArray>

#include "schema/SnapshotError.h"

namespace schema {

namespace {

const QString kName = QStringLiteral("name");
const QString kType = QStringLiteral("type");
const QString kSection = QStringLiteral("section");
const QString kParent = QStringLiteral("parent");
const QString kProperties = QStringLiteral("properties");
const QString kControls = QStringLiteral("controls");
const QString kDefaults = QStringLiteral("defaults");
const QString kRecordSource = QStringLiteral("recordSource");
const QString kDecoded = QStringLiteral("decoded");
const QString kDesignDigest = QStringLiteral("designDigest");
const QString kFailure = QStringLiteral("failure");

QJsonObject propertiesJson(const std::vector<SchemaFormProperty>& properties) {
    QJsonObject o;
    for (const SchemaFormProperty& p : properties) o.insert(p.name, p.value);
    return o;
}

QJsonArray controlsJson(const std::vector<SchemaControl>& controls) {
    QJsonArray list;
    for (const SchemaControl& c : controls) {
        QJsonObject o{
            {kName, c.name}, {kType, c.type}, {kProperties, propertiesJson(c.properties)}};
        if (!c.section.isEmpty()) o.insert(kSection, c.section);
        if (!c.parent.isEmpty()) o.insert(kParent, c.parent);
        list.append(o);
    }
    return list;
}

struct Reader {
    const QString& path;

    [[noreturn]] void fail(const QString& place, const QString& what) const {
        throw SnapshotError(QStringLiteral("%1: objects.%2: %3").arg(path, place, what));
    }
    QJsonObject object(const QJsonValue& v, const QString& place) const {
        if (!v.isObject()) fail(place, QStringLiteral("expected an object"));
        return v.toObject();
    }
    QJsonArray array(const QJsonValue& v, const QString& place) const {
        if (!v.isArray()) fail(place, QStringLiteral("expected an array"));
        return v.toArray();
    }
    QString text(const QJsonObject& o, const QString& key, const QString& place) const {
        const QJsonValue v = o.value(key);
        if (!v.isString()) fail(place + QLatin1Char('.') + key, QStringLiteral("expected a text"));
        return v.toString();
    }
    QString optionalText(const QJsonObject& o, const QString& key, const QString& place) const {
        return o.value(key).isUndefined() || o.value(key).isNull() ? QString()
                                                                   : text(o, key, place);
    }
    std::vector<SchemaFormProperty> properties(const QJsonObject& owner,
                                               const QString& place) const {
        const QJsonObject o =
            object(owner.value(kProperties), place + QStringLiteral(".properties"));
        std::vector<SchemaFormProperty> out;
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!it.value().isString()) {
                fail(place + QStringLiteral(".properties.") + it.key(),
                     QStringLiteral("expected a text"));
            }
            SchemaFormProperty& p = out.emplace_back();
            p.name = it.key();
            p.value = it.value().toString();
            bool number = false;
            p.id = p.name.toInt(&number);
            p.named = !number;
        }
        return out;
    }
    std::vector<SchemaControl> controls(const QJsonObject& form, const QString& key,
                                        const QString& place) const {
        std::vector<SchemaControl> out;
        if (!form.contains(key)) return out;
        const QJsonArray list = array(form.value(key), place + QLatin1Char('.') + key);
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString at = place + QStringLiteral(".%1[%2]").arg(key).arg(i);
            const QJsonObject o = object(list.at(i), at);
            SchemaControl& c = out.emplace_back();
            c.name = text(o, kName, at);
            c.type = text(o, kType, at);
            c.section = optionalText(o, kSection, at);
            c.parent = optionalText(o, kParent, at);
            c.properties = properties(o, at);
        }
        return out;
    }
};

}  // namespace

QJsonObject SchemaFormJson::toJson(const SchemaForm& f) {
    QJsonObject o{{kName, f.name}};
    if (!f.failure.isEmpty()) {
        o.insert(kFailure, f.failure);
        return o;
    }
    if (!f.decoded) {
        o.insert(kDecoded, false);
        o.insert(kDesignDigest, f.fingerprint);
        return o;
    }
    o.insert(kRecordSource, f.recordSource.isEmpty() ? QJsonValue() : QJsonValue(f.recordSource));
    o.insert(kProperties, propertiesJson(f.properties));
    o.insert(kControls, controlsJson(f.controls));
    o.insert(kDefaults, controlsJson(f.defaults));
    return o;
}

SchemaForm SchemaFormJson::fromJson(const QJsonValue& value, const QString& path,
                                    const QString& place) {
    const Reader r{path};
    const QJsonObject o = r.object(value, place);
    SchemaForm f;
    f.name = r.text(o, kName, place);
    if (o.contains(kFailure)) {
        f.failure = r.text(o, kFailure, place);
        return f;
    }
    if (o.contains(kDecoded) && !o.value(kDecoded).toBool(true)) {
        f.decoded = false;
        f.fingerprint = r.text(o, kDesignDigest, place);
        return f;
    }
    f.recordSource = r.optionalText(o, kRecordSource, place);
    f.properties = r.properties(o, place);
    f.controls = r.controls(o, kControls, place);
    f.defaults = r.controls(o, kDefaults, place);
    return f;
}

}  // namespace schema
