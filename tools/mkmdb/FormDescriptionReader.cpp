#include "tools/mkmdb/FormDescriptionReader.h"

#include <QJsonArray>
#include <QStringList>
#include <limits>

#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {

[[noreturn]] void fail(const QString& where, const QString& what) {
    throw WriteError(QStringLiteral("%1: %2").arg(where, what));
}

void checkKeys(const QJsonObject& o, const QString& where, const QStringList& known) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!known.contains(it.key()))
            fail(where + QLatin1Char('.') + it.key(), QStringLiteral("unknown key"));
    }
}

QJsonObject objectAt(const QJsonValue& v, const QString& where) {
    if (!v.isObject()) fail(where, QStringLiteral("expected an object"));
    return v.toObject();
}

QJsonArray listAt(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return {};
    if (!v.isArray())
        fail(where + QLatin1Char('.') + QLatin1String(key), QStringLiteral("expected a list"));
    return v.toArray();
}

int64_t whole(const QJsonValue& v, const QString& where, int64_t low, int64_t high) {
    const double d = v.toDouble();
    if (!v.isDouble() || d != double(int64_t(d)) || d < double(low) || d > double(high))
        fail(where, QStringLiteral("expected an integer from %1 to %2").arg(low).arg(high));
    return int64_t(d);
}

// One property value by the key that says how it is stored.
FormPropertyDesc valueFrom(const QString& name, const QString& key, const QJsonValue& v,
                           const QString& at) {
    if (key == QLatin1String("text") || key == QLatin1String("memo")) {
        if (!v.isString()) fail(at, QStringLiteral("expected text"));
        return key == QLatin1String("text") ? FormPropertyDesc::text(name, v.toString())
                                            : FormPropertyDesc::memo(name, v.toString());
    }
    if (key == QLatin1String("integer"))
        return FormPropertyDesc::integer(name,
                                         int16_t(whole(v, at, std::numeric_limits<int16_t>::min(),
                                                       std::numeric_limits<int16_t>::max())));
    if (key == QLatin1String("long"))
        return FormPropertyDesc::longValue(name,
                                           int32_t(whole(v, at, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max())));
    if (key == QLatin1String("byte"))
        return FormPropertyDesc::byteValue(name, uint8_t(whole(v, at, 0, 255)));
    if (key == QLatin1String("single")) {
        if (!v.isDouble()) fail(at, QStringLiteral("expected a number"));
        return FormPropertyDesc::single(name, float(v.toDouble()));
    }
    if (key == QLatin1String("notDefault")) {
        if (v != QJsonValue(true)) fail(at, QStringLiteral("expected true"));
        return FormPropertyDesc::notDefault(name);
    }
    if (!v.isString()) fail(at, QStringLiteral("expected hexadecimal text"));
    return FormPropertyDesc::binary(name, QByteArray::fromHex(v.toString().toLatin1()));
}

// {"name": "Caption", "text": "OK"}: the property by its SaveAsText name and
// exactly one value, whose key says how it is stored.
FormPropertyDesc propertyFrom(const QJsonValue& value, const QString& where) {
    const QJsonObject o = objectAt(value, where);
    checkKeys(o, where,
              {QStringLiteral("name"), QStringLiteral("text"), QStringLiteral("memo"),
               QStringLiteral("integer"), QStringLiteral("long"), QStringLiteral("byte"),
               QStringLiteral("single"), QStringLiteral("notDefault"), QStringLiteral("hex")});
    const QString name = o.value(QLatin1String("name")).toString();
    if (name.isEmpty()) fail(where + QStringLiteral(".name"), QStringLiteral("missing"));
    if (o.size() != 2)
        fail(where, QStringLiteral("expected \"name\" and one value (text, memo, integer, long, "
                                   "byte, single, notDefault or hex)"));
    QString key;
    QJsonValue v;
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key() != QLatin1String("name")) {
            key = it.key();
            v = it.value();
        }
    }
    try {
        return valueFrom(name, key, v, where + QLatin1Char('.') + key);
    } catch (const WriteError& e) {
        // An unknown property name: say where it stands.
        if (e.text().startsWith(where)) throw;
        fail(where, e.text());
    }
}

QList<FormPropertyDesc> propertiesFrom(const QJsonObject& o, const QString& where) {
    QList<FormPropertyDesc> out;
    const QJsonArray list = listAt(o, "properties", where);
    for (int i = 0; i < list.size(); ++i)
        out.append(propertyFrom(list.at(i), QStringLiteral("%1.properties[%2]").arg(where).arg(i)));
    return out;
}

// A section, a control or a default control, with the controls inside it.
FormObjectDesc objectFrom(const QJsonValue& value, const QString& where) {
    const QJsonObject o = objectAt(value, where);
    checkKeys(o, where,
              {QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("properties"),
               QStringLiteral("controls")});
    FormObjectDesc d;
    if (!o.contains(QLatin1String("type")))
        fail(where + QStringLiteral(".type"), QStringLiteral("missing"));
    d.type = uint16_t(whole(o.value(QLatin1String("type")), where + QStringLiteral(".type"), 0,
                            std::numeric_limits<uint16_t>::max()));
    const QJsonValue name = o.value(QLatin1String("name"));
    if (!name.isUndefined() && !name.isString())
        fail(where + QStringLiteral(".name"), QStringLiteral("expected text"));
    d.name = name.toString();
    d.properties = propertiesFrom(o, where);
    const QJsonArray controls = listAt(o, "controls", where);
    for (int i = 0; i < controls.size(); ++i)
        d.children.append(
            objectFrom(controls.at(i), QStringLiteral("%1.controls[%2]").arg(where).arg(i)));
    return d;
}

QList<FormObjectDesc> objectsFrom(const QJsonObject& o, const char* key, const QString& where) {
    QList<FormObjectDesc> out;
    const QJsonArray list = listAt(o, key, where);
    for (int i = 0; i < list.size(); ++i)
        out.append(objectFrom(list.at(i),
                              QStringLiteral("%1.%2[%3]").arg(where, QLatin1String(key)).arg(i)));
    return out;
}

}  // namespace

FormDesc FormDescriptionReader::read(const QJsonObject& o, const QString& where) {
    checkKeys(o, where,
              {QStringLiteral("name"), QStringLiteral("properties"), QStringLiteral("defaults"),
               QStringLiteral("sections")});
    FormDesc f;
    const QJsonValue name = o.value(QLatin1String("name"));
    if (!name.isString() || name.toString().isEmpty())
        fail(where + QStringLiteral(".name"), QStringLiteral("missing"));
    f.name = name.toString();
    f.properties = propertiesFrom(o, where);
    f.defaults = objectsFrom(o, "defaults", where);
    f.sections = objectsFrom(o, "sections", where);
    return f;
}

}  // namespace mkmdb
