#include "cli/SchemaCommand.h"

#include <array>

#include "compare/core/DatabaseOpenError.h"
#include "platform/automation/AutomationError.h"
#include "schema/StringList.h"
#include "schema/TDB.h"

namespace cli {

namespace {

// The field properties the dump shows, in this order.
constexpr std::array<const char*, 12> kProperties = {
    "Type",           "Size",           "Caption",         "Description",
    "Required",       "DefaultValue",   "AllowZeroLength", "ValidationRule",
    "ValidationText", "DisplayControl", "RowSourceType",   "RowSource"};

const char* const kUsage = "usage: skemvar-cli schema [--password P] [--] FILE\n";

QString jsonString(const QString& text) {
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
            case '"':
                out += QStringLiteral("\\\"");
                break;
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            default:
                if (c.unicode() < 0x20) {
                    out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                } else {
                    out += c;
                }
        }
    }
    return out + QLatin1Char('"');
}

QString nameArray(const schema::StringList& list, const QString& indent) {
    if (list.Count() == 0) return QStringLiteral("[]");
    QString out = QStringLiteral("[");
    for (int i = 0; i < list.Count(); ++i) {
        out += (i ? QStringLiteral(",\n") : QStringLiteral("\n")) + indent + QStringLiteral("  ") +
               jsonString(list.Get(i));
    }
    return out + QLatin1Char('\n') + indent + QLatin1Char(']');
}

QString fieldJson(schema::TDB& db, const QString& table, const QString& field) {
    QString out = QStringLiteral("        {\"name\": ") + jsonString(field) +
                  QStringLiteral(", \"properties\": {");
    for (std::size_t k = 0; k < kProperties.size(); ++k) {
        const QString property = QString::fromLatin1(kProperties[k]);
        out += (k ? QStringLiteral(", ") : QString()) + jsonString(property) +
               QStringLiteral(": ") + jsonString(db.GetFieldProperty(table, field, property));
    }
    return out + QStringLiteral("}}");
}

QString schemaJson(schema::TDB& db) {
    QString out = QStringLiteral("{\n  \"database\": ") + jsonString(db.DatabaseName) +
                  QStringLiteral(",\n  \"tables\": [");
    schema::StringList tables;
    db.GetTableNames(tables, 0);
    for (int t = 0; t < tables.Count(); ++t) {
        const QString table = tables.Get(t);
        out += (t ? QStringLiteral(",\n") : QStringLiteral("\n")) +
               QStringLiteral("    {\"name\": ") + jsonString(table) +
               QStringLiteral(", \"fields\": [");
        schema::StringList fields;
        db.GetFieldNames(fields, table);
        for (int f = 0; f < fields.Count(); ++f) {
            out += (f ? QStringLiteral(",\n") : QStringLiteral("\n")) +
                   fieldJson(db, table, fields.Get(f));
        }
        out += fields.Count() ? QStringLiteral("\n    ]}") : QStringLiteral("]}");
    }
    out += tables.Count() ? QStringLiteral("\n  ],\n") : QStringLiteral("],\n");
    schema::StringList queries;
    db.GetQueryNames(queries, 0);
    out += QStringLiteral("  \"queries\": ") + nameArray(queries, QStringLiteral("  ")) +
           QStringLiteral("\n}\n");
    return out;
}

}  // namespace

int runSchema(const QStringList& args, QTextStream& out, QTextStream& err) {
    QString password;
    QString file;
    bool haveFile = false;
    bool optionsEnded = false;  // after "--" every argument is the file
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (optionsEnded && !haveFile) {
            file = a;
            haveFile = true;
        } else if (optionsEnded) {
            err << "schema: unexpected argument 'FILE'\n" << kUsage;
            return 2;
        } else if (a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (a == QLatin1String("--password")) {
            if (i + 1 >= args.size()) {
                err << "schema: --password needs a value\n" << kUsage;
                return 2;
            }
            password = args.at(++i);
        } else if (a.startsWith(QLatin1String("--password="))) {
            password = a.mid(static_cast<qsizetype>(sizeof("--password=") - 1));
        } else if (a.startsWith(QLatin1String("--")) || haveFile) {
            err << "schema: unexpected argument '"
                << (a.startsWith(QLatin1String("--")) ? a : QStringLiteral("FILE")) << "'\n"
                << kUsage;
            return 2;
        } else {
            file = a;
            haveFile = true;
        }
    }
    if (!haveFile) {
        err << kUsage;
        return 2;
    }
    const QString connect = password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password;
    try {
        schema::TDB db;
        db.UseDao = true;
        db.FileName = file;
        db.ConnectOptions = connect;
        db.Password = password;  // whole, even with ";" or "=" in it
        db.CreateEngine();
        try {
            db.OpenDatabase(file, false, true, connect);
        } catch (const automation::AutomationError& e) {
            throw compare::DatabaseOpenError(file, e.text());
        }
        out << schemaJson(db);
        out.flush();
        return 0;
    } catch (const compare::DatabaseOpenError& e) {
        err << "schema: " << e.textNamingFile() << '\n';
        err.flush();
        return 2;
    } catch (const automation::AutomationError& e) {
        err << "schema: " << e.text() << '\n';
        err.flush();
        return 2;
    }
}

}  // namespace cli
