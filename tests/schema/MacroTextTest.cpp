// The readable text of a macro, from its XML and from its action grid.
#include <gtest/gtest.h>

#include <QFile>

#include "schema/MacroText.h"
#include "schema/MacroTextError.h"

namespace {

using schema::MacroGridRow;
using schema::MacroText;
using schema::MacroTextError;

const char* const kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\r\n"
    "<UserInterfaceMacro MinimumClientDesignVersion=\"14.0.0000.0000\" "
    "xmlns=\"http://schemas.microsoft.com/office/accessservices/2009/11/application\" "
    "xmlns:a=\"http://schemas.microsoft.com/office/accessservices/2009/11/forms\">";

// Joins without a final line break, so the expected strings end without one, and an empty list
// gives an empty string.
std::string text(const QStringList& lines) {
    return lines.join(QLatin1Char('\n')).toStdString();
}

// The body goes between the shared head and the closing root tag, so a case holds only the part it
// is about.
std::string render(const std::string& body) {
    return text(MacroText::fromXml(QString::fromStdString(kHead + body + "</UserInterfaceMacro>")));
}

// The cases fix the written form: one line per action, four spaces for each nested level, and an
// End line for each block. Text goes in quotes with inner quotes doubled, so [Name]="x" becomes
// "[Name]=""x""". A setting such as View=Normal stands bare, while Warning? under Type is quoted.
// A CR LF inside an argument turns into a single \n, but a line break in a comment starts a second
// comment line.
TEST(MacroText, Statements) {
    const struct {
        const char* label;
        const char* body;
        const char* expected;
    } cases[] = {
        // The AutoExec macro of ace-app-testing.accdb, as Access keeps it.
        {"actions with their arguments by name",
         "<Statements><Action Name=\"OpenForm\"><Argument Name=\"FormName\">frmMain</Argument>"
         "</Action><Action Name=\"RunCode\"><Argument Name=\"FunctionName\">RunTests()"
         "</Argument></Action></Statements>",
         "OpenForm FormName=\"frmMain\"\nRunCode FunctionName=\"RunTests()\""},
        {"a named setting bare, a quote doubled, a line break written \\n",
         "<Statements><Action Name=\"OpenForm\"><Argument Name=\"FormName\">Orders</Argument>"
         "<Argument Name=\"View\">Normal</Argument><Argument Name=\"WhereCondition\">"
         "[Name]=\"x\"</Argument></Action><Action Name=\"MsgBox\"><Argument Name=\"Message\">"
         "one&#xD;&#xA;two</Argument><Argument Name=\"Type\">Warning?</Argument></Action>"
         "</Statements>",
         "OpenForm FormName=\"Orders\", View=Normal, WhereCondition=\"[Name]=\"\"x\"\"\"\n"
         "MsgBox Message=\"one\\ntwo\", Type=\"Warning?\""},
        {"if, else if and else, nested",
         "<Statements><Comment>Check the total&#xA;twice</Comment><ConditionalBlock>"
         "<If><Condition>[Total]&gt;100</Condition><Statements><Action Name=\"Beep\"/>"
         "<ConditionalBlock><If><Condition>[A]</Condition><Statements><Action Name=\"StopMacro\"/>"
         "</Statements></If></ConditionalBlock></Statements></If>"
         "<ElseIf><Condition>IsNull([Total])</Condition><Statements><Action Name=\"StopMacro\"/>"
         "</Statements></ElseIf><Else><Statements><Comment>nothing</Comment></Statements></Else>"
         "</ConditionalBlock></Statements>",
         "' Check the total\n' twice\nIf [Total]>100 Then\n    Beep\n    If [A] Then\n"
         "        StopMacro\n    End If\nElse If IsNull([Total]) Then\n    StopMacro\nElse\n"
         "    ' nothing\nEnd If"},
        {"groups and submacros",
         "<Statements><Group Name=\"Tidy up\"><Statements><Action Name=\"Close\">"
         "<Argument Name=\"ObjectType\">Form</Argument><Argument Name=\"ObjectName\">Orders"
         "</Argument></Action></Statements></Group></Statements><Sub Name=\"Retry\" "
         "Collapsed=\"true\"><Statements><Action Name=\"RunMacro\"><Argument Name=\"MacroName\">"
         "AutoExec</Argument></Action></Statements></Sub>",
         "Group \"Tidy up\"\n    Close ObjectType=Form, ObjectName=\"Orders\"\nEnd Group\n"
         "Submacro Retry\n    RunMacro MacroName=\"AutoExec\"\nEnd Submacro"},
        {"an action's parameters",
         "<Statements><Action Name=\"RunDataMacro\"><Argument Name=\"MacroName\">T.dm</Argument>"
         "<Parameters><Parameter Name=\"p\" Value=\"[ID]\"/></Parameters></Action></Statements>",
         "RunDataMacro MacroName=\"T.dm\", Parameter p=\"[ID]\""},
        {"an element the rendering does not know keeps what it says",
         "<Statements><Mystery Kind=\"x\">text<Inner/></Mystery></Statements>",
         "Mystery Kind=\"x\", \"text\"\n    Inner\nEnd Mystery"},
        {"an empty macro", "", ""},
    };
    for (const auto& c : cases) {
        // A mismatch does not stop the loop, so one run reports all the failing cases by label.
        EXPECT_EQ(render(c.body), c.expected) << c.label;
    }
}

// This form wraps conditions and values in Expression elements and uses ExpressionArgument beside
// Argument. The rendering must look the same as for the older form. The root differs from the one
// in kHead, so the XML is spelled out whole and render() is not used.
TEST(MacroText, NewerNamespaceExpressions) {
    const QString xml = QStringLiteral(
        "<UserInterfaceMacro xmlns=\"http://schemas.microsoft.com/office/accessservices/2010/12/"
        "application\"><Statements><ConditionalBlock><If><Condition><Expression>[X]=1"
        "</Expression></Condition><Statements><Action Name=\"SetProperty\"><Argument "
        "Name=\"ControlName\">Box</Argument><ExpressionArgument Name=\"Value\"><Expression>"
        "[Y]+1</Expression></ExpressionArgument></Action></Statements></If></ConditionalBlock>"
        "</Statements></UserInterfaceMacro>");
    EXPECT_EQ(text(MacroText::fromXml(xml)),
              "If [X]=1 Then\n    SetProperty ControlName=\"Box\", Value=\"[Y]+1\"\nEnd If");
}

// The data macros of ace-app-testing.accdb's tblSaveXML, as Access exported them.
const char* const kDataMacros =
    "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\n"
    "<DataMacros xmlns=\"http://schemas.microsoft.com/office/accessservices/2009/11/"
    "application\"><DataMacro Event=\"AfterUpdate\"><Statements><Action Name=\"SetLocalVar\">"
    "<Argument Name=\"Name\">UpdatedID</Argument><Argument Name=\"Value\">[ID]</Argument>"
    "</Action><ForEachRecord><Data><Reference>tblSaveXML</Reference><WhereCondition>"
    "[ID]=[UpdatedID]</WhereCondition></Data><Statements><EditRecord><Data/><Statements>"
    "<Action Name=\"SetField\"><Argument Name=\"Field\">UpdateDate</Argument><Argument "
    "Name=\"Value\">Now()</Argument></Action></Statements></EditRecord></Statements>"
    "</ForEachRecord></Statements></DataMacro><DataMacro Name=\"dmTouch\"><Parameters>"
    "<Parameter Name=\"prmID\" Description=\"the row\"/></Parameters><Statements>"
    "<LookUpRecord><Data Alias=\"r\"><Reference>tblSaveXML</Reference></Data><Statements>"
    "<CreateRecord><Data><Reference>tblLog</Reference></Data><Statements/></CreateRecord>"
    "</Statements></LookUpRecord></Statements></DataMacro></DataMacros>";

TEST(MacroText, DataMacrosWithTheirBlocks) {
    // parts() gives one entry for each DataMacro below the root, in document order, each with a
    // key and its own lines.
    const auto parts = MacroText::parts(QString::fromUtf8(kDataMacros));
    // Stops the test here if the count is wrong, since the entries are indexed below.
    ASSERT_EQ(parts.size(), 2u);
    // A macro bound to an event takes the event as its key, and its heading shows that name
    // without quotes.
    EXPECT_EQ(parts[0].key.toStdString(), "AfterUpdate");
    // The Data element gets no line of its own. Its Reference becomes In= on the line of the block
    // and its WhereCondition follows, so the empty Data of EditRecord adds nothing to that line.
    EXPECT_EQ(text(parts[0].lines),
              "DataMacro AfterUpdate\n"
              "    SetLocalVar Name=\"UpdatedID\", Value=\"[ID]\"\n"
              "    ForEachRecord In=\"tblSaveXML\", WhereCondition=\"[ID]=[UpdatedID]\"\n"
              "        EditRecord\n"
              "            SetField Field=\"UpdateDate\", Value=\"Now()\"\n"
              "        End EditRecord\n"
              "    End ForEachRecord\n"
              "End DataMacro");
    // A macro without an event takes its Name as the key. The key has no quotes, though the
    // heading below has them.
    EXPECT_EQ(parts[1].key.toStdString(), "dmTouch");
    // Parameters come as lines of their own ahead of the statements, and Alias follows In=
    // although it is an attribute of Data. A block with empty Statements still gets both its
    // opening and its End line.
    EXPECT_EQ(text(parts[1].lines),
              "DataMacro \"dmTouch\"\n"
              "    Parameter Name=\"prmID\", Description=\"the row\"\n"
              "    LookUpRecord In=\"tblSaveXML\", Alias=\"r\"\n"
              "        CreateRecord In=\"tblLog\"\n"
              "        End CreateRecord\n"
              "    End LookUpRecord\n"
              "End DataMacro");
    // Rendering the whole list gives the lines of the parts one after the other, with no separator
    // between them.
    EXPECT_EQ(MacroText::fromXml(QString::fromUtf8(kDataMacros)), parts[0].lines + parts[1].lines);
}

// The key joins For and Event with a dot, as in cmdGo.OnClick. Without For it is the event alone,
// as for OnLoad, and a macro with no statements still gets its part.
TEST(MacroText, TheMacrosOfAFormsList) {
    const auto parts = MacroText::parts(QStringLiteral(
        "<UserInterfaceMacros><UserInterfaceMacro For=\"cmdGo\" Event=\"OnClick\"><Statements>"
        "<Action Name=\"Beep\"/></Statements></UserInterfaceMacro><UserInterfaceMacro "
        "Event=\"OnLoad\"/></UserInterfaceMacros>"));
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].key.toStdString(), "cmdGo.OnClick");
    // The heading repeats both attributes, the control in quotes and the event bare, and the
    // statements are indented below it.
    EXPECT_EQ(text(parts[0].lines), "Macro For=\"cmdGo\", Event=OnClick\n    Beep\nEnd Macro");
    EXPECT_EQ(parts[1].key.toStdString(), "OnLoad");
}

// The elements are opened and never closed. The depth limit must therefore stop the reading before
// the end of the text does, or the error would be about the missing end tags.
std::string deep(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += "<S>";
    return s;
}

// Each error must name its place. For <A><B></A> that is column 10, where the wrong end tag
// closes: <A> takes columns 1 to 3, <B> 4 to 6 and </A> 7 to 10. The 500 levels of deep() lie well
// beyond the limit of 200 that the message names.
TEST(MacroText, XmlThatDoesNotParseSaysWhere) {
    const struct {
        const char* label;
        std::string xml;
        const char* where;
    } cases[] = {
        {"cut short", std::string(kHead) + "<Statements><Action Name=\"Beep\">", "line 2"},
        {"not XML", "Version =196611", "line 1, column 1"},
        {"mismatched end", "<A><B></A>", "line 1, column 10"},
        {"empty", "", "line 1"},
        {"nested too deep", deep(500), "nested deeper than 200"},
    };
    for (const auto& c : cases) {
        try {
            MacroText::fromXml(QString::fromStdString(c.xml));
            // Reached only when no error was thrown. It does not end the loop, so the other cases
            // still run.
            ADD_FAILURE() << c.label << ": no error";
        } catch (const MacroTextError& e) {
            // Only the place is looked for inside the message, so the wording around it may change
            // without breaking the test.
            EXPECT_NE(e.text().toStdString().find(c.where), std::string::npos)
                << c.label << ": " << e.text().toStdString();
        }
    }
}

TEST(MacroText, TheGridReadsTheSameWay) {
    // The AutoExec macro of ace-app-testing.accdb as its grid keeps it
    // (Access's own export lists the same rows).
    std::vector<MacroGridRow> rows = {
        {{},
         {},
         {},
         QStringLiteral("OpenForm"),
         {QStringLiteral("frmMain"),
          QStringLiteral("0"),
          {},
          {},
          QStringLiteral("-1"),
          QStringLiteral("0")}},
        {{}, {}, {}, QStringLiteral("RunCode"), {QStringLiteral("RunTests()")}},
        {{}, {}, QStringLiteral("_AXL:<?xml version=\"1.0\"?><UserI"), {}, {}},
        {{}, {}, QStringLiteral("_AXL:nterfaceMacro/>"), {}, {}},
    };
    // The grid stores arguments by position without names, so the rendering supplies them. For
    // OpenForm the first is FormName, the second View, the fifth DataMode and the sixth
    // WindowMode; the empty third and fourth are left out. Numbers stay as stored, so View is 0
    // here and not Normal. The two rows with _AXL: in their comment add no lines.
    EXPECT_EQ(text(MacroText::fromGrid(rows)),
              "OpenForm FormName=\"frmMain\", View=0, DataMode=-1, WindowMode=0\n"
              "RunCode FunctionName=\"RunTests()\"");
    // The XML kept in the comments is cut at arbitrary points, here inside the word
    // UserInterfaceMacro. The prefix _AXL: is taken off each piece and the pieces are joined in
    // row order with nothing between them.
    EXPECT_EQ(MacroText::xmlOfGrid(rows).toStdString(),
              "<?xml version=\"1.0\"?><UserInterfaceMacro/>");

    // Each row holds a name, a condition, a comment, an action and its arguments, in that order.
    rows = {
        {QStringLiteral("First"),
         QStringLiteral("[X]=1"),
         QStringLiteral("only when X"),
         QStringLiteral("Beep"),
         {}},
        {{}, QStringLiteral("..."), {}, QStringLiteral("Mystery"), {{}, QStringLiteral("a")}},
        {{}, {}, {}, QStringLiteral("StopMacro"), {}},
        {QStringLiteral("Second"), {}, QStringLiteral("a note"), {}, {}},
    };
    // A name opens a submacro that lasts until the next name. The condition "..." continues the
    // one above, so Beep and Mystery share a single If, and StopMacro with an empty condition ends
    // it. For an action whose arguments have no known names the position is counted from 1, empty
    // ones included, so "a" is Argument2. A row with only a comment gives a comment line.
    EXPECT_EQ(text(MacroText::fromGrid(rows)),
              "Submacro First\n    If [X]=1 Then\n        ' only when X\n        Beep\n"
              "        Mystery Argument2=\"a\"\n    End If\n    StopMacro\nEnd Submacro\n"
              "Submacro Second\n    ' a note\nEnd Submacro");
}

}  // namespace
