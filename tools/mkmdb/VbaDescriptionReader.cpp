#include "tools/mkmdb/VbaDescriptionReader.h"

#include <QJsonArray>
#include <QSet>
#include <QStringList>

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

QString text(const QJsonObject& o, const char* key, const QString& where,
             const QString& fallback = QString()) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return fallback;
    if (!v.isString())
        fail(where + QLatin1Char('.') + QLatin1String(key), QStringLiteral("expected text"));
    return v.toString();
}

int64_t number(const QJsonObject& o, const char* key, const QString& where, int64_t fallback = 0) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return fallback;
    if (!v.isDouble())
        fail(where + QLatin1Char('.') + QLatin1String(key), QStringLiteral("expected a number"));
    return int64_t(v.toDouble());
}

bool flag(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return false;
    if (!v.isBool())
        fail(where + QLatin1Char('.') + QLatin1String(key),
             QStringLiteral("expected true or false"));
    return v.toBool();
}

template <typename Kind, std::size_t N>
Kind kindOf(const QString& name, const std::pair<const char*, Kind> (&kinds)[N],
            const QString& where) {
    QStringList names;
    for (const auto& [text, kind] : kinds) {
        if (name == QLatin1String(text)) return kind;
        names << QString::fromLatin1(text);
    }
    fail(where, QStringLiteral("expected one of %1").arg(names.join(QStringLiteral(", "))));
}

QJsonArray list(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return {};
    if (!v.isArray())
        fail(where + QLatin1Char('.') + QLatin1String(key), QStringLiteral("expected a list"));
    return v.toArray();
}

QJsonObject object(const QJsonValue& v, const QString& where) {
    if (!v.isObject()) fail(where, QStringLiteral("expected an object"));
    return v.toObject();
}

}  // namespace

VbaProjectDesc VbaDescriptionReader::read(const QJsonObject& o, const QString& where) {
    checkKeys(o, where,
              {"layout", "name", "description", "helpFile", "helpContext", "constants", "codePage",
               "locked", "compiled", "missingChunks", "dirExtraHex", "loopingChain", "references",
               "modules", "generate"});
    VbaProjectDesc p;
    static const std::pair<const char*, VbaProjectDesc::Layout> kLayouts[] = {
        {"auto", VbaProjectDesc::Layout::Automatic},
        {"storage", VbaProjectDesc::Layout::StorageTable},
        {"compound", VbaProjectDesc::Layout::CompoundFile},
    };
    p.layout = kindOf(text(o, "layout", where, QStringLiteral("auto")), kLayouts,
                      where + QStringLiteral(".layout"));
    p.name = text(o, "name", where, p.name);
    p.description = text(o, "description", where);
    p.helpFile = text(o, "helpFile", where);
    p.helpContext = uint32_t(number(o, "helpContext", where));
    p.constants = text(o, "constants", where);
    p.codePage = int(number(o, "codePage", where, p.codePage));
    p.locked = flag(o, "locked", where);
    p.compiled = flag(o, "compiled", where);
    for (const QJsonValue& v : list(o, "missingChunks", where)) p.missingChunks.append(v.toInt());
    p.dirExtra = QByteArray::fromHex(text(o, "dirExtraHex", where).toLatin1());
    p.loopingChain = text(o, "loopingChain", where);
    static const std::pair<const char*, VbaReferenceDesc::Kind> kReferenceKinds[] = {
        {"registered", VbaReferenceDesc::Kind::Registered},
        {"project", VbaReferenceDesc::Kind::Project},
        {"control", VbaReferenceDesc::Kind::Control},
    };
    const QJsonArray references = list(o, "references", where);
    for (int i = 0; i < references.size(); ++i) {
        const QString at = QStringLiteral("%1.references[%2]").arg(where).arg(i);
        const QJsonObject r = object(references.at(i), at);
        checkKeys(r, at, {"name", "kind", "guid", "major", "minor", "path", "description"});
        VbaReferenceDesc d;
        d.name = text(r, "name", at);
        d.kind = kindOf(text(r, "kind", at, QStringLiteral("registered")), kReferenceKinds,
                        at + QStringLiteral(".kind"));
        d.guid = text(r, "guid", at);
        d.major = int(number(r, "major", at));
        d.minor = int(number(r, "minor", at));
        d.path = text(r, "path", at);
        d.description = text(r, "description", at);
        p.references.append(d);
    }
    static const std::pair<const char*, VbaModuleDesc::Kind> kModuleKinds[] = {
        {"standard", VbaModuleDesc::Kind::Standard},
        {"class", VbaModuleDesc::Kind::Class},
        {"document", VbaModuleDesc::Kind::Document},
        {"designer", VbaModuleDesc::Kind::Designer},
    };
    const QJsonArray modules = list(o, "modules", where);
    for (int i = 0; i < modules.size(); ++i) {
        const QString at = QStringLiteral("%1.modules[%2]").arg(where).arg(i);
        const QJsonObject m = object(modules.at(i), at);
        checkKeys(m, at, {"name", "kind", "code", "streamName", "missingStream", "badChunk"});
        VbaModuleDesc d;
        d.name = text(m, "name", at);
        d.kind = kindOf(text(m, "kind", at, QStringLiteral("standard")), kModuleKinds,
                        at + QStringLiteral(".kind"));
        // The code as one text, or as a list of lines.
        const QJsonValue code = m.value(QStringLiteral("code"));
        if (code.isArray()) {
            QStringList lines;
            for (const QJsonValue& line : code.toArray()) lines << line.toString();
            d.code = lines.join(QLatin1Char('\n'));
        } else {
            d.code = text(m, "code", at);
        }
        d.streamName = text(m, "streamName", at);
        d.missingStream = flag(m, "missingStream", at);
        d.badChunk = flag(m, "badChunk", at);
        p.modules.append(d);
    }
    if (o.contains(QStringLiteral("generate"))) {
        // Many modules of made-up code, for benchmarks.
        const QString at = where + QStringLiteral(".generate");
        const QJsonObject g = object(o.value(QStringLiteral("generate")), at);
        checkKeys(g, at, {"modules", "lines", "prefix", "seed"});
        const int count = int(number(g, "modules", at, 10));
        const int lines = int(number(g, "lines", at, 100));
        const QString prefix = text(g, "prefix", at, QStringLiteral("modGenerated"));
        const int seed = int(number(g, "seed", at, 0));
        for (int k = 0; k < count; ++k) {
            VbaModuleDesc d;
            d.name = QStringLiteral("%1%2").arg(prefix).arg(k + 1);
            QStringList code{QStringLiteral("Option Compare Database"),
                             QStringLiteral("Option Explicit")};
            for (int l = 0; code.size() < lines; ++l) {
                code << QString()
                     << QStringLiteral("Public Function Step%1(ByVal value As Long) As Long").arg(l)
                     << QStringLiteral("    ' Step %1 of module %2").arg(l).arg(k + 1)
                     << QStringLiteral("    Step%1 = value * %2 + %3")
                            .arg(l)
                            .arg((l + k) % 97)
                            .arg(seed)
                     << QStringLiteral("End Function");
            }
            while (code.size() > lines) code.removeLast();
            d.code = code.join(QLatin1Char('\n'));
            p.modules.append(d);
        }
    }
    return p;
}

}  // namespace mkmdb
