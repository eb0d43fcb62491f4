#include "tools/mkmdb/MacroWriter.h"

#include "platform/jet/MacroFormat.h"
#include "tools/mkmdb/ByteWriter.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {

namespace m = jet::macro;

void put16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
void put32(QByteArray& b, uint32_t v) {
    put16(b, int(v & 0xFFFF));
    put16(b, int(v >> 16));
}
QByteArray utf16(const QString& text, bool terminated) {
    QByteArray b;
    for (const QChar c : text) put16(b, c.unicode());
    if (terminated) put16(b, 0);
    return b;
}

int actionNumber(const QString& name, const QString& macro) {
    if (name.isEmpty()) return 0;
    for (const auto& [n, known] : m::kActions) {
        if (name == QLatin1StringView(known.data(), qsizetype(known.size()))) return n;
    }
    if (name.startsWith(QLatin1String("Action"))) {
        bool ok = false;
        const int n = name.mid(6).toInt(&ok);
        if (ok && n > 0 && n < 0xFFFF) return n;
    }
    throw WriteError(QStringLiteral("macro %1: action \"%2\" has no known number (use "
                                    "\"Action<number>\")")
                         .arg(macro, name));
}

QByteArray row(int action, int number, const MacroGridRowDesc& r, const QString& macro) {
    if (r.arguments.size() > m::kRowArguments)
        throw WriteError(QStringLiteral("macro %1: a row has more than %2 arguments")
                             .arg(macro)
                             .arg(m::kRowArguments));
    QByteArray head;
    QByteArray data;
    put16(head, action);
    put16(head, number);
    const auto cell = [&](const QString& text) {
        if (text.isEmpty()) {
            put16(head, m::kNoText);
            return;
        }
        put16(head, int(data.size()));
        data += utf16(text, true);
    };
    QStringList columns(m::kRowColumns);
    columns[m::kMacroNameColumn] = r.macroName;
    columns[m::kCommentColumn] = r.comment;
    columns[m::kConditionColumn] = r.condition;
    for (const QString& c : columns) cell(c);
    for (int i = 0; i < m::kRowArguments; ++i) {
        cell(i < r.arguments.size() ? r.arguments.at(i) : QString());
    }
    if (data.size() > 0xFFFF)
        throw WriteError(QStringLiteral("macro %1: a row too long").arg(macro));
    put16(head, int(data.size()));
    return head + data;
}

}  // namespace

QByteArray MacroWriter::blob(const MacroDesc& macro) {
    QByteArray b;
    put32(b, uint32_t(macro.columnsShown));
    b += QByteArray(m::kHeaderSize - 4, '\xFF');
    // The short record Access writes after the header ("33" in every real file).
    const QByteArray head = utf16(QStringLiteral("33"), false);
    put16(b, int(head.size()));
    b += head;
    put16(b, 0);
    QList<MacroGridRowDesc> rows = macro.grid;
    if (macro.hasXml) {
        const QString prefix = QString::fromLatin1(m::kXmlCommentPrefix.data(),
                                                   qsizetype(m::kXmlCommentPrefix.size()));
        const int part = m::kXmlCommentChars - int(prefix.size());
        for (qsizetype at = 0; at < macro.xml.size(); at += part) {
            MacroGridRowDesc r;
            r.comment = prefix + macro.xml.mid(at, part);
            rows.append(r);
        }
    }
    for (int i = 0; i < rows.size(); ++i) {
        b += row(actionNumber(rows.at(i).action, macro.name), i + 1, rows.at(i), macro.name);
        put16(b, 0);
    }
    if (macro.cutBytes > 0) b.chop(std::min<qsizetype>(macro.cutBytes, b.size()));
    return b;
}

QByteArray MacroWriter::dataMacros(const QList<DataMacroDesc>& macros) {
    if (macros.isEmpty()) return {};
    QByteArray b(m::kDataMacroMagic, 4);
    QByteArray names;
    for (const DataMacroDesc& d : macros) {
        const QByteArray n = utf16(d.name, false);
        put16(names, 0x80);
        put16(names, int(n.size()));
        names += n;
    }
    put32(b, uint32_t(4 + names.size()));
    b += names;
    for (const DataMacroDesc& d : macros) {
        const QByteArray xml = utf16(d.xml, false);
        QByteArray block;
        put32(block, uint32_t(m::kBlockXmlOffset + xml.size()));
        block += QByteArray(int(m::kBlockXmlLengthOffset) - 4, '\0');
        put32(block, uint32_t(xml.size()));
        b += block + xml;
    }
    return b;
}

QList<StorageNode> MacroWriter::nodes(const QList<MacroDesc>& macros) {
    QList<StorageNode> out;
    if (macros.isEmpty()) return out;
    QByteArray dir;
    put32(dir, 0);
    for (int i = 0; i < macros.size(); ++i) {
        const QByteArray name = utf16(macros.at(i).name, false);
        if (name.size() + 4 > 0xFF)
            throw WriteError(QStringLiteral("macro %1: name too long").arg(macros.at(i).name));
        dir.append(char(0x04));
        dir.append(char(name.size() + 4));
        dir += name;
        put32(dir, uint32_t(i));
        const QString storage = QStringLiteral("Scripts/%1").arg(i);
        out.append({storage, true, {}});
        out.append({storage + QStringLiteral("/Blob"), false, blob(macros.at(i))});
    }
    out.append({QStringLiteral("Scripts/\x03"
                               "DirData"),
                false, dir});
    return out;
}

}  // namespace mkmdb
