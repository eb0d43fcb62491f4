// Writes, with the project's builder, two databases of many large forms
// for bench/forms --builder: --forms forms (default 30) of --controls
// controls each (default 300: text boxes with their labels, buttons with
// events) of about 25 properties, in a header and a detail section; the
// target drifts (every 7th control moved, every 11th caption changed,
// every form's GUIDs and cached layout rewritten as Access does on a save).
//
// usage: forms_pair DIR [--forms N] [--controls N]
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "tools/mkmdb/DatabaseWriter.h"
#include "tools/mkmdb/WriteError.h"

using mkmdb::FormDesc;
using mkmdb::FormObjectDesc;
using mkmdb::FormPropertyDesc;

namespace {

QList<FormPropertyDesc> common(int i, bool drift) {
    const bool moved = drift && i % 7 == 0;
    return {
        FormPropertyDesc::integer(QStringLiteral("Left"),
                                  int16_t(60 + (i % 10) * 600 + (moved ? 120 : 0))),
        FormPropertyDesc::integer(QStringLiteral("Top"), int16_t(60 + (i / 10) * 300)),
        FormPropertyDesc::integer(QStringLiteral("Width"), 1440),
        FormPropertyDesc::integer(QStringLiteral("Height"), 300),
        FormPropertyDesc::longValue(QStringLiteral("BackColor"), 16777215),
        FormPropertyDesc::longValue(QStringLiteral("ForeColor"), 4210752),
        FormPropertyDesc::longValue(QStringLiteral("BorderColor"), 10921638),
        FormPropertyDesc::text(QStringLiteral("FontName"), QStringLiteral("Calibri")),
        FormPropertyDesc::integer(QStringLiteral("FontSize"), 11),
        FormPropertyDesc::integer(QStringLiteral("TabIndex"), int16_t(i)),
        FormPropertyDesc::binary(QStringLiteral("GUID"), QByteArray(16, char(drift ? 0x22 : 0x11))),
        FormPropertyDesc::longValue(QStringLiteral("LayoutCachedLeft"),
                                    60 + (i % 10) * 600 + (drift ? 15 : 0)),
        FormPropertyDesc::single(QStringLiteral("BackShade"), 95.0f)};
}

FormDesc form(int n, int controls, bool drift) {
    FormDesc f;
    f.name = QStringLiteral("frmBench%1").arg(n);
    f.properties = {
        FormPropertyDesc::text(QStringLiteral("RecordSource"), QStringLiteral("Orders")),
        FormPropertyDesc::text(QStringLiteral("Caption"), f.name),
        FormPropertyDesc::integer(QStringLiteral("Width"), 8520),
        FormPropertyDesc::integer(QStringLiteral("Right"), int16_t(drift ? 28545 : 22695)),
        FormPropertyDesc::binary(QStringLiteral("PrtDevMode"), QByteArray(1200, char(drift))),
        FormPropertyDesc::text(QStringLiteral("OnLoad"), QStringLiteral("[Event Procedure]"))};
    FormObjectDesc header{153,
                          QStringLiteral("FormHeader"),
                          {FormPropertyDesc::integer(QStringLiteral("Height"), 600)},
                          {}};
    FormObjectDesc detail{152,
                          QStringLiteral("Detail"),
                          {FormPropertyDesc::integer(QStringLiteral("Height"), 7200)},
                          {}};
    for (int i = 0; i < controls; i += 2) {
        QList<FormPropertyDesc> label = common(i, drift);
        label.append(FormPropertyDesc::text(
            QStringLiteral("Caption"),
            QStringLiteral("Field %1%2")
                .arg(i)
                .arg(drift && i % 11 == 0 ? QStringLiteral(":") : QString())));
        if (i % 20 == 0) {
            QList<FormPropertyDesc> button = common(i + 1, drift);
            button.append(
                FormPropertyDesc::text(QStringLiteral("Caption"), QStringLiteral("Go %1").arg(i)));
            button.append(FormPropertyDesc::text(QStringLiteral("OnClick"),
                                                 QStringLiteral("[Event Procedure]")));
            header.children.append({104, QStringLiteral("cmdGo%1").arg(i), button, {}});
            continue;
        }
        QList<FormPropertyDesc> text = common(i + 1, drift);
        text.append(FormPropertyDesc::text(QStringLiteral("ControlSource"),
                                           QStringLiteral("Field%1").arg(i)));
        detail.children.append({109,
                                QStringLiteral("txtField%1").arg(i),
                                text,
                                {{100, QStringLiteral("lblField%1").arg(i), label, {}}}});
    }
    f.sections = {header, detail};
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fputs("usage: forms_pair DIR [--forms N] [--controls N]\n", stderr);
        return 2;
    }
    int forms = 30;
    int controls = 300;
    for (int i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--forms")) forms = args[i + 1].toInt();
        if (args[i] == QLatin1String("--controls")) controls = args[i + 1].toInt();
    }
    QDir().mkpath(args[1]);
    try {
        for (const bool drift : {false, true}) {
            mkmdb::DatabaseDesc d;
            mkmdb::TableDesc t;
            t.name = QStringLiteral("Orders");
            t.columns = {mkmdb::ColumnDesc(QStringLiteral("ID"), mkmdb::ColumnType::Long)};
            d.tables = {t};
            for (int n = 0; n < forms; ++n) d.forms.append(form(n, controls, drift));
            mkmdb::writeDatabase(
                d, QDir(args[1]).filePath(drift ? QStringLiteral("forms-target.mdb")
                                                : QStringLiteral("forms-source.mdb")));
        }
    } catch (const mkmdb::WriteError& e) {
        std::fprintf(stderr, "forms_pair: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
