// Two saved versions of a real add-in: what changed in their forms, with
// the noise Access writes on every save left out, and shown when asked for.
// Skips when the shared folder is absent.
#include <gtest/gtest.h>

#include <QFile>

#include "compare/core/ObjectComparison.h"
#include "platform/dao/DaoServers.h"
#include "schema/TDB.h"

namespace {

const QString kRealData = QStringLiteral(SKEMVAR_SHARED_DIR "/realdata");

schema::SchemaObjects formsOf(const QString& file) {
    dao::registerServers();
    schema::TDB db;
    db.UseDao = true;
    db.FileName = kRealData + QLatin1Char('/') + file;
    db.CreateEngine();
    db.OpenDatabase(db.FileName, false, true, QString());
    schema::SchemaObjects objects;
    db.GetObjects(schema::kObjectForms | schema::kObjectReports, objects);
    return objects;
}

std::string changes(const compare::ObjectComparison& c) {
    QStringList out;
    for (const compare::ObjectDifference& d : c.differences) {
        for (const compare::ObjectChange& ch : d.changes) {
            out << QStringLiteral("%1 %2: %3 -> %4")
                       .arg(d.name, ch.what, ch.source.left(20), ch.target.left(20));
        }
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

TEST(FormRealPairTest, TheAddInsFormsChangedOnlyWhereTheirDesignDid) {
    if (!QFile::exists(kRealData + QStringLiteral("/ace-app-addin-a.accda"))) {
        GTEST_SKIP() << "no real files in " << kRealData.toStdString();
    }
    const schema::SchemaObjects a = formsOf(QStringLiteral("ace-app-addin-a.accda"));
    const schema::SchemaObjects b = formsOf(QStringLiteral("ace-app-addin-b.accda"));
    const schema::ObjectKinds kinds = schema::kObjectForms | schema::kObjectReports;
    // frmOptions was saved again unchanged; frmMain gained a load event, a
    // version label in place of a text box, and a new tab order.
    EXPECT_EQ(changes(compare::ObjectComparison::compare(kinds, a, b)),
              "frmMain OnLoad:  -> [Event Procedure]\n"
              "frmMain Label45: TextBox in Detail -> \n"
              "frmMain cmdHelp.TabIndex: 7 -> 6\n"
              "frmMain lblVersion:  -> Label in Detail");
    const compare::ObjectComparison all = compare::ObjectComparison::compare(
        kinds, a, b, compare::CodeCase::Ignore, compare::FormNoise::Show);
    const std::string shown = changes(all);
    for (const char* noise : {"frmMain PrtDevMode:", "frmMain PrtDevModeW:", "frmMain Right:"}) {
        EXPECT_NE(shown.find(noise), std::string::npos) << noise;
    }
}
