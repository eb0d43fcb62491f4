// The text view (schema --format text, what git diffs) of a snapshot with a
// form: its own properties, then each section and control with its place
// and properties, the properties Access rewrites on every save left out.
#include <gtest/gtest.h>

#include <QTextStream>

#include "cli/SchemaCommand.h"

TEST(FormTextView, AFormReadsAsItsDesignWithoutTheNoise) {
    const QString snapshot =
        QStringLiteral(SKEMVAR_SOURCE_DIR "/tests/cli/diff/forms/source.snapshot.json");
    QString out;
    QString err;
    int code;
    {
        QTextStream o(&out);
        QTextStream e(&err);
        code = cli::runSchema({QStringLiteral("--format"), QStringLiteral("text"), snapshot}, o, e);
    }
    ASSERT_EQ(code, 0) << err.toStdString();
    const qsizetype at = out.indexOf(QLatin1String("\nform frmOrders\n"));
    ASSERT_GE(at, 0) << out.toStdString();
    const QString form = out.mid(at + 1);
    for (const char* line :
         {"  Caption: Orders\n", "  control Detail: Section\n", "    Height: 7200\n",
          "  control txtCustomer: TextBox in Detail\n", "    ControlSource: Customer\n",
          "  control lblCustomer: Label in Detail, in txtCustomer\n",
          "  control cmdOK: CommandButton in Detail\n", "    OnClick: [Event Procedure]\n"}) {
        EXPECT_TRUE(form.contains(QLatin1String(line))) << line;
    }
    for (const char* noise : {"GUID", "LayoutCachedLeft", "PrtDevMode", "  Right:"}) {
        EXPECT_FALSE(form.contains(QLatin1String(noise))) << noise;
    }
}
