// Forms and reports compared: on objects built here (a table of cases, one
// change each), and on the real pair of add-in versions.
#include <gtest/gtest.h>

#include "compare/core/FormComparer.h"
#include "compare/core/ObjectComparison.h"

using compare::FormNoise;
using compare::ObjectChange;
using compare::ObjectComparison;
using compare::ObjectDifference;
using schema::SchemaControl;
using schema::SchemaForm;
using schema::SchemaObjects;

namespace {

SchemaControl control(const char* name, const char* type, const char* section,
                      std::vector<std::pair<const char*, const char*>> properties = {}) {
    SchemaControl c;
    c.name = QString::fromLatin1(name);
    c.type = QString::fromLatin1(type);
    c.section = QString::fromLatin1(section);
    for (const auto& [n, v] : properties) {
        c.properties.push_back({QString::fromLatin1(n), QString::fromUtf8(v), 0, true});
    }
    return c;
}

SchemaForm form() {
    SchemaForm f;
    f.name = QStringLiteral("frmMain");
    f.properties = {{QStringLiteral("Caption"), QStringLiteral("Main"), 17, true},
                    {QStringLiteral("Right"), QStringLiteral("22695"), 129, true},
                    {QStringLiteral("PrtDevMode"), QStringLiteral("0x00"), 190, true}};
    f.controls = {control("Detail", "Section", ""),
                  control("cmdOK", "CommandButton", "Detail",
                          {{"Caption", "OK"},
                           {"OnClick", "[Event Procedure]"},
                           {"GUID", "0x01"},
                           {"LayoutCachedLeft", "100"}}),
                  control("txtName", "TextBox", "Detail", {{"ControlSource", "Name"}})};
    return f;
}

SchemaObjects with(SchemaForm f) {
    SchemaObjects o;
    o.read = schema::kObjectForms | schema::kObjectReports | schema::kObjectQueries;
    o.forms.push_back(std::move(f));
    return o;
}

std::string changesOf(const ObjectComparison& c);
std::string lines(const QStringList& l) {
    return l.join(QLatin1Char('\n')).toStdString();
}

std::string changesOf(const ObjectComparison& c) {
    QStringList out;
    for (const ObjectDifference& d : c.differences) {
        if (d.presence != ObjectDifference::Presence::Changed) {
            out << ObjectDifference::kindName(d.kind) + QLatin1Char(' ') + d.name +
                       (d.presence == ObjectDifference::Presence::OnlyInSource ? " only in source"
                                                                               : " only in target");
            continue;
        }
        for (const ObjectChange& ch : d.changes) {
            out << QStringLiteral("%1 %2: %3 -> %4").arg(d.name, ch.what, ch.source, ch.target);
        }
    }
    return lines(out);
}

struct Case {
    const char* title;
    void (*edit)(SchemaForm&);
    QStringList expected;
};

}  // namespace

TEST(FormComparerTest, EachChangeOfADesignShowsAsItself) {
    const Case cases[] = {
        {"nothing changed but the noise",
         [](SchemaForm& f) {
             f.properties[1].value = QStringLiteral("28545");
             f.properties[2].value = QStringLiteral("0xff");
             f.controls[1].properties[2].value = QStringLiteral("0x02");
             f.controls[1].properties[3].value = QStringLiteral("120");
         },
         {}},
        {"a form property",
         [](SchemaForm& f) { f.properties[0].value = QStringLiteral("Start"); },
         {"frmMain Caption: Main -> Start"}},
        {"a control property",
         [](SchemaForm& f) { f.controls[1].properties[0].value = QStringLiteral("&OK"); },
         {"frmMain cmdOK.Caption: OK -> &OK"}},
        {"an event property removed",
         [](SchemaForm& f) {
             f.controls[1].properties.erase(f.controls[1].properties.begin() + 1);
         },
         {"frmMain cmdOK.OnClick: [Event Procedure] -> "}},
        {"a control's type",
         [](SchemaForm& f) { f.controls[2].type = QStringLiteral("ComboBox"); },
         {"frmMain txtName type: TextBox -> ComboBox"}},
        {"a control moved to another section",
         [](SchemaForm& f) {
             f.controls.push_back(control("FormHeader", "FormHeader", ""));
             f.controls[2].section = QStringLiteral("FormHeader");
         },
         {"frmMain txtName section: Detail -> FormHeader", "frmMain FormHeader:  -> FormHeader"}},
        {"a control added, names matched without regard to case",
         [](SchemaForm& f) {
             f.controls[1].name = QStringLiteral("CMDOK");
             f.controls.push_back(control("lblHint", "Label", "Detail"));
         },
         {"frmMain lblHint:  -> Label in Detail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SchemaForm edited = form();
        c.edit(edited);
        const ObjectComparison result =
            ObjectComparison::compare(schema::kObjectForms, with(form()), with(std::move(edited)));
        EXPECT_EQ(changesOf(result), lines(c.expected));
    }
}

// An embedded macro compares as its readable lines: the same macro written
// again with other XML formatting is no change, a changed action is.
TEST(FormComparerTest, EmbeddedMacrosCompareAsTheirLines) {
    const QString head = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\r\n"
        "<UserInterfaceMacro For=\"cmdOK\" Event=\"OnClick\" "
        "xmlns=\"http://schemas.microsoft.com/office/accessservices/2009/11/application\">");
    const auto macro = [&](const char* message, const char* space) {
        return head + QStringLiteral(
                          "<Statements>%1<Action Name=\"MsgBox\"><Argument "
                          "Name=\"Message\">%2</Argument></Action></Statements>"
                          "</UserInterfaceMacro>")
                          .arg(QLatin1String(space), QLatin1String(message));
    };
    const auto withMacro = [&](const QString& xml) {
        SchemaForm f = form();
        f.controls[1].properties.push_back({QStringLiteral("OnClickEmMacro"), xml, 0, true});
        return f;
    };
    EXPECT_EQ(changesOf(ObjectComparison::compare(schema::kObjectForms,
                                                  with(withMacro(macro("Saved", ""))),
                                                  with(withMacro(macro("Saved", "\r\n"))))),
              "");
    const ObjectComparison c =
        ObjectComparison::compare(schema::kObjectForms, with(withMacro(macro("Saved", ""))),
                                  with(withMacro(macro("Done", ""))));
    ASSERT_EQ(c.differences.size(), 1u);
    ASSERT_EQ(c.differences[0].changes.size(), 1u);
    const ObjectChange& change = c.differences[0].changes[0];
    EXPECT_EQ(change.what, QStringLiteral("cmdOK.OnClickEmMacro"));
    EXPECT_EQ(lines(change.lines),
              lines({"@@ -1,1 +1,1 @@", "-MsgBox Message=\"Saved\"", "+MsgBox Message=\"Done\""}));
}

TEST(FormComparerTest, TheNoiseShowsWhenAskedFor) {
    SchemaForm edited = form();
    edited.properties[1].value = QStringLiteral("28545");
    edited.controls[1].properties[3].value = QStringLiteral("120");
    const ObjectComparison c =
        ObjectComparison::compare(schema::kObjectForms, with(form()), with(edited),
                                  compare::CodeCase::Ignore, FormNoise::Show);
    EXPECT_EQ(changesOf(c), lines({"frmMain Right: 22695 -> 28545",
                                   "frmMain cmdOK.LayoutCachedLeft: 100 -> 120"}));
}

TEST(FormComparerTest, UndecodedAndDamagedDesignsCompareAsAWhole) {
    SchemaForm old = form();
    old.decoded = false;
    old.fingerprint = QStringLiteral("aa");
    SchemaForm changed = old;
    changed.fingerprint = QStringLiteral("bb");
    EXPECT_EQ(changesOf(ObjectComparison::compare(schema::kObjectForms, with(old), with(changed))),
              lines({"frmMain design: aa -> bb"}));
    EXPECT_EQ(changesOf(ObjectComparison::compare(schema::kObjectForms, with(old), with(old))), "");
    SchemaForm damaged = form();
    damaged.failure = QStringLiteral("Damaged database: 'b.accdb': form 'frmMain': ...");
    EXPECT_EQ(
        changesOf(ObjectComparison::compare(schema::kObjectForms, with(form()), with(damaged))),
        lines({"frmMain failed:  -> " + damaged.failure}));
}

// The hidden queries of a record source and a row source show with their
// form and control, not among the queries.
TEST(FormComparerTest, HiddenQueriesShowWithTheirFormAndControl) {
    SchemaObjects a = with(form());
    SchemaObjects b = with(form());
    a.queries.push_back(
        {QStringLiteral("~sq_ffrmMain"), 0, QStringLiteral("SELECT a FROM t"), {}, true});
    b.queries.push_back(
        {QStringLiteral("~sq_ffrmMain"), 0, QStringLiteral("SELECT b FROM t"), {}, true});
    b.queries.push_back({QStringLiteral("~sq_cfrmMain~sq_ctxtName"),
                         0,
                         QStringLiteral("SELECT n FROM t"),
                         {},
                         true});
    b.queries.push_back({QStringLiteral("qryOther"), 0, QStringLiteral("SELECT 1"), {}, false});
    const ObjectComparison c =
        ObjectComparison::compare(schema::kObjectForms | schema::kObjectQueries, a, b);
    EXPECT_EQ(changesOf(c), lines({"query qryOther only in target",
                                   "frmMain RecordSource query: SELECT a FROM t -> SELECT b FROM t",
                                   "frmMain txtName.RowSource query:  -> SELECT n FROM t"}));
}
