#include "tools/mkmdb/FormDesignWriter.h"

#include <QHash>
#include <QtEndian>
#include <cstring>

#include "platform/jet/FormFormat.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace ff = jet::form_format;

namespace {

constexpr uint16_t kVersion = 20;  // the design's Version and VersionRequired
constexpr uint8_t kTypeInfoEntryByte = 0x18;

void put16(QByteArray& out, uint16_t v) {
    const uint16_t le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
}
void put32(QByteArray& out, uint32_t v) {
    const uint32_t le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
}
QByteArray utf16(const QString& s) {
    QByteArray out;
    for (const QChar c : s) put16(out, c.unicode());
    return out;
}

// The ids of the properties the builder writes by name, as Access stores
// them (written down here from the real files, apart from the reader's
// table, so that each checks the other).
uint16_t idOf(const QString& name) {
    static const QHash<QString, uint16_t> kIds = {
        {QStringLiteral("BorderColor"), 8},   {QStringLiteral("Caption"), 17},
        {QStringLiteral("Name"), 20},         {QStringLiteral("ControlSource"), 27},
        {QStringLiteral("BackColor"), 28},    {QStringLiteral("FontName"), 34},
        {QStringLiteral("FontSize"), 35},     {QStringLiteral("Height"), 44},
        {QStringLiteral("Left"), 54},         {QStringLiteral("ColumnCount"), 70},
        {QStringLiteral("RowSource"), 91},    {QStringLiteral("RowSourceType"), 93},
        {QStringLiteral("OnClick"), 126},     {QStringLiteral("OnLoad"), 127},
        {QStringLiteral("Right"), 129},       {QStringLiteral("Top"), 141},
        {QStringLiteral("DefaultView"), 147}, {QStringLiteral("Visible"), 148},
        {QStringLiteral("Width"), 150},       {QStringLiteral("RecordSource"), 156},
        {QStringLiteral("PrtDevMode"), 190},  {QStringLiteral("ForeColor"), 204},
        {QStringLiteral("TabIndex"), 261},    {QStringLiteral("RecordSelectors"), 19},
        {QStringLiteral("GUID"), 376},        {QStringLiteral("LayoutCachedLeft"), 586},
        {QStringLiteral("BackShade"), 618},   {QStringLiteral("KeepTogether"), 75},
    };
    const auto it = kIds.constFind(name);
    if (it == kIds.constEnd()) {
        throw WriteError(QStringLiteral("unknown form property \"%1\"").arg(name));
    }
    return *it;
}

FormPropertyDesc make(const QString& name, uint32_t type, const QByteArray& value, uint32_t width) {
    return {idOf(name), type, value, width};
}

void writeRecords(QByteArray& out, const QList<FormPropertyDesc>& properties) {
    uint32_t ordinal = 0;
    for (const FormPropertyDesc& p : properties) {
        // The marks' numbers are no ordinals.
        while (ordinal >= ff::kEndNoChildren && ordinal <= ff::kEndChildCount) ++ordinal;
        put32(out, ordinal++);
        put16(out, p.id);
        put32(out, p.type);
        put32(out, p.width);
        put32(out, uint32_t(p.value.size()));
        out += p.value;
    }
}

void writeEnd(QByteArray& out, qsizetype children) {
    if (children == 0) {
        put32(out, ff::kEndNoChildren);
    } else if (children == 1) {
        put32(out, ff::kEndOneChild);
    } else {
        put32(out, ff::kEndChildCount);
        put16(out, uint16_t(children));
    }
}

void writeObject(QByteArray& out, const FormObjectDesc& o) {
    put16(out, o.type);
    QList<FormPropertyDesc> properties = o.properties;
    if (!o.name.isEmpty())
        properties.prepend(FormPropertyDesc::text(QStringLiteral("Name"), o.name));
    writeRecords(out, properties);
    writeEnd(out, o.children.size());
    for (const FormObjectDesc& c : o.children) writeObject(out, c);
}

void listObjects(const FormObjectDesc& o, QList<const FormObjectDesc*>& out) {
    out.append(&o);
    for (const FormObjectDesc& c : o.children) listObjects(c, out);
}

}  // namespace

FormPropertyDesc FormPropertyDesc::text(const QString& name, const QString& value) {
    return make(name, ff::kText, utf16(value), name == QLatin1String("Name") ? 4 : 64);
}
FormPropertyDesc FormPropertyDesc::memo(const QString& name, const QString& value) {
    return make(name, ff::kMemo, utf16(value), 4);
}
FormPropertyDesc FormPropertyDesc::integer(const QString& name, int16_t value) {
    QByteArray b;
    put16(b, uint16_t(value));
    return make(name, ff::kInteger, b, 4);
}
FormPropertyDesc FormPropertyDesc::longValue(const QString& name, int32_t value) {
    QByteArray b;
    put32(b, uint32_t(value));
    return make(name, ff::kLong, b, 4);
}
FormPropertyDesc FormPropertyDesc::byteValue(const QString& name, uint8_t value) {
    return make(name, ff::kByte, QByteArray(1, char(value)), 1);
}
FormPropertyDesc FormPropertyDesc::single(const QString& name, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray b;
    put32(b, bits);
    return make(name, ff::kSingle, b, 0);
}
FormPropertyDesc FormPropertyDesc::notDefault(const QString& name) {
    return make(name, ff::kYesNo, QByteArray(), 1);
}
FormPropertyDesc FormPropertyDesc::binary(const QString& name, const QByteArray& value) {
    return make(name, ff::kBinary, value, 0);
}
FormPropertyDesc FormPropertyDesc::raw(uint16_t id, uint32_t type, const QByteArray& value) {
    return {id, type, value, 4};
}
FormPropertyDesc FormPropertyDesc::embeddedMacro(uint16_t id, const QString& xml) {
    return {id, ff::kBinary, utf16(xml), 0};
}

QByteArray FormDesignWriter::blob(const FormDesc& form, bool report) {
    if (!form.blob.isEmpty()) return form.blob;
    QByteArray out;
    put16(out, kVersion);
    put16(out, kVersion);
    put32(out, 0);
    put16(out, report ? ff::kTypeReport : ff::kTypeForm);
    writeRecords(out, form.properties);
    writeEnd(out, form.defaults.size() + form.sections.size());
    for (const FormObjectDesc& d : form.defaults) writeObject(out, d);
    for (const FormObjectDesc& s : form.sections) writeObject(out, s);
    return out;
}

QByteArray FormDesignWriter::typeInfo(const FormDesc& form, bool report) {
    if (!form.typeInfo.isEmpty()) return form.typeInfo;
    QList<const FormObjectDesc*> objects;
    for (const FormObjectDesc& s : form.sections) listObjects(s, objects);
    QByteArray out;
    put32(out, ff::kTypeInfoSignature);
    put32(out, report ? ff::kTypeReport : ff::kTypeForm);
    put32(out, 0xFFFFFFFFu);
    put32(out, uint32_t(objects.size()));
    out += QByteArray(16, '\0');  // the design's class id
    uint32_t id = 0;
    for (const FormObjectDesc* o : objects) {
        out += char(o->type);
        out += char(kTypeInfoEntryByte);
        put16(out, 0);
        put32(out, id++);
        out += o->name.toLatin1();
        out += '\0';
        out += '\0';
    }
    return out;
}

QByteArray FormDesignWriter::directory(const QList<FormDesc>& forms) {
    QByteArray out;
    put32(out, 0);
    uint32_t number = 0;
    for (const FormDesc& f : forms) {
        const QByteArray name = utf16(f.name);
        if (name.size() + ff::kDirectoryNumberSize > 0xFF) {
            throw WriteError(QStringLiteral("form name \"%1\" is too long").arg(f.name));
        }
        out += char(ff::kDirectoryEntryMark);
        out += char(name.size() + ff::kDirectoryNumberSize);
        out += name;
        put32(out, number++);
    }
    return out;
}

QList<StorageNode> FormDesignWriter::nodes(const QList<FormDesc>& forms, bool report) {
    const QString root = report ? QStringLiteral("Reports") : QStringLiteral("Forms");
    QList<StorageNode> out;
    if (forms.isEmpty()) return out;
    out.append(
        {root + QStringLiteral("/\x03") + QStringLiteral("DirData"), false, directory(forms)});
    for (qsizetype i = 0; i < forms.size(); ++i) {
        const QString at = root + QLatin1Char('/') + QString::number(i);
        out.append({at, true, {}});
        out.append({at + QStringLiteral("/Blob"), false, blob(forms[i], report)});
        out.append({at + QStringLiteral("/TypeInfo"), false, typeInfo(forms[i], report)});
        out.append({at + QStringLiteral("/BlobDelta"), false, {}});
    }
    return out;
}

}  // namespace mkmdb
