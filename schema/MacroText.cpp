/*
 * Turns a macro, held either as XML or as rows of the action grid, into indented lines of text.
 * XML is first parsed into a tree of Element, then render picks the Writer method for the root,
 * and statement passes each nested element on by its name. Grid rows need no tree: fromGrid walks
 * them once, remembering whether a submacro and an If are open. Both ways share Writer for the
 * lines and argumentText for name and value pairs, so they quote alike. XML that fails to parse
 * throws MacroTextError before any line is written.
 */
#include "schema/MacroText.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <array>
#include <memory>
#include <utility>

#include "schema/MacroTextError.h"

namespace schema {

namespace {

// An element of the macro's XML, read whole before it is written.
struct Element {
    QString name;  // the local name; the namespace only says which version
    std::vector<std::pair<QString, QString>> attributes;
    QString text;  // its own character data, outside its children
    std::vector<std::unique_ptr<Element>> children;

    // A missing attribute and an empty one give the same empty text, so callers test isEmpty() and
    // treat the two alike.
    QString attribute(QLatin1StringView key) const {
        for (const auto& [k, v] : attributes) {
            if (k == key) return v;
        }
        return {};
    }
    const Element* child(QLatin1StringView childName) const {
        for (const auto& c : children) {
            if (c->name == childName) return c.get();
        }
        return nullptr;
    }
    // The text of a child (a Condition, a Reference), or of its Expression.
    QString childText(QLatin1StringView childName) const {
        const Element* c = child(childName);
        return c ? c->value() : QString();
    }
    // An argument's or expression's value: its text, or that of the
    // Expression it holds (the 2010/12 namespace).
    QString value() const {
        // The element's own text wins, and Expression is looked into only when there is none. The
        // call repeats for an Expression inside an Expression, and the depth limit in parse bounds
        // it.
        if (!text.isEmpty()) return text;
        if (const Element* e = child(QLatin1StringView("Expression"))) return e->value();
        return {};
    }
};

// Builds the tree with a stack of the elements still open: a start tag hangs the new element under
// the top one and pushes it, an end tag pops it. The first element becomes the root and owns all
// the others through its children.
std::unique_ptr<Element> parse(const QString& xml) {
    QXmlStreamReader reader(xml);
    std::unique_ptr<Element> root;
    std::vector<Element*> open;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Writer descends the tree by recursion, and so does its destruction, so this limit
            // bounds the stack use of both. It is tested before the push: exactly kMaxDepth open
            // levels pass, and one more throws.
            if (static_cast<int>(open.size()) >= MacroText::kMaxDepth) {
                throw MacroTextError(QStringLiteral("line %1, column %2: nested deeper than %3")
                                         .arg(reader.lineNumber())
                                         .arg(reader.columnNumber())
                                         .arg(MacroText::kMaxDepth));
            }
            auto e = std::make_unique<Element>();
            e->name = reader.name().toString();
            for (const auto& a : reader.attributes()) {
                e->attributes.emplace_back(a.name().toString(), a.value().toString());
            }
            // The plain pointer is taken before the owner is moved away. It stays good because the
            // move hands over the element without changing its address.
            Element* raw = e.get();
            if (open.empty()) {
                root = std::move(e);
            } else {
                open.back()->children.push_back(std::move(e));
            }
            open.push_back(raw);
        } else if (token == QXmlStreamReader::EndElement) {
            if (!open.empty()) open.pop_back();
        } else if (token == QXmlStreamReader::Characters && !open.empty()) {
            // Text can arrive in several pieces. White space before any text is layout between
            // tags and is dropped, but once some text is there, a piece of blanks belongs to the
            // value and is kept.
            if (!reader.isWhitespace() || !open.back()->text.isEmpty()) {
                open.back()->text += reader.text();
            }
        }
    }
    // The loop also ends when the reader meets an error, so a half-built tree is told from a whole
    // one only here.
    if (reader.hasError()) {
        throw MacroTextError(QStringLiteral("line %1, column %2: %3")
                                 .arg(reader.lineNumber())
                                 .arg(reader.columnNumber())
                                 .arg(reader.errorString()));
    }
    if (!root) throw MacroTextError(QStringLiteral("no element"));
    return root;
}

// Arguments that take one of Access's named settings: a single word is
// written bare (View=Normal), as the macro window shows it.
bool isSettingArgument(const QString& name) {
    static const std::array<QLatin1StringView, 28> kSettings = {
        QLatin1StringView("View"),
        QLatin1StringView("DataMode"),
        QLatin1StringView("WindowMode"),
        QLatin1StringView("ObjectType"),
        QLatin1StringView("Save"),
        QLatin1StringView("Type"),
        QLatin1StringView("Beep"),
        QLatin1StringView("WarningsOn"),
        QLatin1StringView("EchoOn"),
        QLatin1StringView("HourglassOn"),
        QLatin1StringView("Record"),
        QLatin1StringView("Direction"),
        QLatin1StringView("Match"),
        QLatin1StringView("MatchCase"),
        QLatin1StringView("Search"),
        QLatin1StringView("SearchAsFormatted"),
        QLatin1StringView("OnlyCurrentField"),
        QLatin1StringView("FindFirst"),
        QLatin1StringView("PrintRange"),
        QLatin1StringView("PrintQuality"),
        QLatin1StringView("Collate"),
        QLatin1StringView("Options"),
        QLatin1StringView("UseTransaction"),
        QLatin1StringView("InDatabaseWindow"),
        QLatin1StringView("Show"),
        QLatin1StringView("AutoStart"),
        QLatin1StringView("TransferType"),
        QLatin1StringView("HasFieldNames"),
    };
    // The match is exact, case included: a name in any other spelling counts as an ordinary
    // argument and its value is quoted.
    for (const auto& s : kSettings) {
        if (name == s) return true;
    }
    return false;
}

// Keeps a value on one output line and doubles its inner quotes: say "hi" becomes "say ""hi""".
// The pair of carriage return and line feed is replaced first, or one line end would be written as
// two.
QString quoted(QString value) {
    value.replace(QLatin1Char('"'), QLatin1String("\"\""));
    value.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    value.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    value.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// Both tests must hold for a bare value. View with Normal gives View=Normal, FormName with Orders
// gives FormName="Orders", and a setting given as an expression such as =[x] is quoted too, since
// = and brackets are outside the word pattern.
QString argumentText(const QString& name, const QString& value) {
    static const QRegularExpression kWord(QStringLiteral("^[A-Za-z0-9_.+-]+$"));
    if (isSettingArgument(name) && kWord.match(value).hasMatch()) {
        return name + QLatin1Char('=') + value;
    }
    return name + QLatin1Char('=') + quoted(value);
}

// Attributes the XML keeps for the designer only.
bool isIgnoredAttribute(const QString& name) {
    return name == QLatin1String("Collapsed") ||
           name == QLatin1String("MinimumClientDesignVersion") ||
           name.startsWith(QLatin1String("xmlns"));
}

// Gathers the lines of one macro in the order its methods are called. The methods hold no other
// state: the nesting is passed down as depth, at four spaces a level, and whoever writes an
// opening line also writes its End line.
class Writer {
public:
    QStringList lines;

    void line(int depth, const QString& text) {
        lines << QString(depth * 4, QLatin1Char(' ')) + text;
    }

    // Line ends are made alike before the split, so each source line gets its own mark. A comment
    // of a, an empty line and b gives three lines, the middle one a lone ' with no trailing blank.
    // An empty comment still gives one such line.
    void comment(int depth, const QString& text) {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString& l : t.split(QLatin1Char('\n'))) {
            line(depth, l.isEmpty() ? QStringLiteral("'") : QStringLiteral("' ") + l);
        }
    }

    // A Statements element (or any element holding statements).
    void statements(const Element& parent, int depth) {
        for (const auto& c : parent.children) statement(*c, depth);
    }

    // The hub of the recursion: block methods come back here for the elements they hold. A name
    // matched by no branch goes to generic, so an element of an unfamiliar kind still shows in the
    // text.
    void statement(const Element& e, int depth) {
        const QString& n = e.name;
        if (n == QLatin1String("Action")) {
            action(e, depth);
        } else if (n == QLatin1String("Comment")) {
            comment(depth, e.text);
        } else if (n == QLatin1String("ConditionalBlock")) {
            conditional(e, depth);
        } else if (n == QLatin1String("StatementGroup") || n == QLatin1String("Group")) {
            // The title is sought in three places, and the first that is not empty is used.
            // Description is then named to blockBody as already told, so that it is not written
            // again as a statement.
            QString title = e.attribute(QLatin1StringView("Name"));
            if (title.isEmpty()) title = e.attribute(QLatin1StringView("Description"));
            if (title.isEmpty()) title = e.childText(QLatin1StringView("Description"));
            line(depth, title.isEmpty() ? QStringLiteral("Group")
                                        : QStringLiteral("Group ") + quoted(title));
            blockBody(e, depth + 1, {QLatin1StringView("Description")});
            line(depth, QStringLiteral("End Group"));
        } else if (n == QLatin1String("Sub")) {
            line(depth, QStringLiteral("Submacro ") + e.attribute(QLatin1StringView("Name")));
            blockBody(e, depth + 1, {});
            line(depth, QStringLiteral("End Submacro"));
        } else if (n == QLatin1String("ForEachRecord") || n == QLatin1String("LookUpRecord") ||
                   n == QLatin1String("CreateRecord") || n == QLatin1String("EditRecord")) {
            dataBlock(e, depth);
        } else if (n == QLatin1String("Statements")) {
            // A Statements element is only a container, so its children stay at the same depth and
            // it gets no line of its own.
            statements(e, depth);
        } else {
            generic(e, depth);
        }
    }

    // Puts the whole action on one line, its arguments in document order. An Action named OpenForm
    // with an Argument FormName of Orders gives OpenForm FormName="Orders". Children of other
    // kinds are kept under their element name, always quoted.
    void action(const Element& e, int depth) {
        QStringList args;
        for (const auto& c : e.children) {
            if (c->name == QLatin1String("Argument") ||
                c->name == QLatin1String("ExpressionArgument")) {
                args << argumentText(c->attribute(QLatin1StringView("Name")), c->value());
            } else if (c->name == QLatin1String("Parameters")) {
                parameters(*c, args);
            } else {
                args << c->name + QLatin1Char('=') + quoted(c->value());
            }
        }
        QString text = e.attribute(QLatin1StringView("Name"));
        if (!args.isEmpty()) text += QLatin1Char(' ') + args.join(QLatin1String(", "));
        line(depth, text);
    }

    // Appends to the caller's list, so parameters take their place among the arguments already
    // there. The Value attribute is preferred, and the element's own text or Expression serves
    // when it is empty. The element name goes first: a Parameter p with value 1 gives Parameter
    // p="1".
    static void parameters(const Element& e, QStringList& out) {
        for (const auto& p : e.children) {
            const QString name = p->attribute(QLatin1StringView("Name"));
            QString value = p->attribute(QLatin1StringView("Value"));
            if (value.isEmpty()) value = p->value();
            out << p->name + QLatin1Char(' ') + name + QLatin1Char('=') + quoted(value);
        }
    }

    // The branches are siblings in the XML, so each writes its header and body and one End If
    // closes them all. A child that is no branch is written one level in and does not count as
    // opening the block, so without a branch there is no End If.
    void conditional(const Element& e, int depth) {
        bool opened = false;
        for (const auto& c : e.children) {
            // Read before the kind of child is known. Else makes no use of it, and a child without
            // a Condition simply yields empty text.
            const QString cond = c->childText(QLatin1StringView("Condition"));
            if (c->name == QLatin1String("If")) {
                line(depth, QStringLiteral("If ") + cond + QStringLiteral(" Then"));
            } else if (c->name == QLatin1String("ElseIf")) {
                line(depth, QStringLiteral("Else If ") + cond + QStringLiteral(" Then"));
            } else if (c->name == QLatin1String("Else")) {
                line(depth, QStringLiteral("Else"));
            } else {
                statement(*c, depth + 1);
                continue;
            }
            opened = true;
            blockBody(*c, depth + 1, {QLatin1StringView("Condition")});
        }
        if (opened) line(depth, QStringLiteral("End If"));
    }

    // The statements of a block, and whatever else it holds (written
    // generically) but the children its header already told.
    void blockBody(const Element& e, int depth, std::initializer_list<QLatin1StringView> told) {
        // Names in told are skipped only among the direct children. An element of the same name
        // deeper down is still written.
        for (const auto& c : e.children) {
            bool skip = false;
            for (const auto& t : told) skip = skip || c->name == t;
            if (skip) continue;
            if (c->name == QLatin1String("Statements")) {
                statements(*c, depth);
            } else {
                statement(*c, depth);
            }
        }
    }

    // Gathers what Data holds into the header line, in a fixed order whatever the order in the
    // XML: In, WhereCondition, Alias, then parameters. A ForEachRecord over Orders opens with
    // ForEachRecord In="Orders". Empty values are left out, and Data itself is then kept out of
    // the body.
    void dataBlock(const Element& e, int depth) {
        QStringList args;
        if (const Element* data = e.child(QLatin1StringView("Data"))) {
            const QString reference = data->childText(QLatin1StringView("Reference"));
            if (!reference.isEmpty()) args << QStringLiteral("In=") + quoted(reference);
            const QString where = data->childText(QLatin1StringView("WhereCondition"));
            if (!where.isEmpty()) args << QStringLiteral("WhereCondition=") + quoted(where);
            const QString alias = data->attribute(QLatin1StringView("Alias"));
            if (!alias.isEmpty()) args << QStringLiteral("Alias=") + quoted(alias);
            for (const auto& c : data->children) {
                if (c->name == QLatin1String("Parameters")) parameters(*c, args);
            }
        }
        line(depth,
             args.isEmpty() ? e.name : e.name + QLatin1Char(' ') + args.join(QLatin1String(", ")));
        blockBody(e, depth + 1, {QLatin1StringView("Data")});
        line(depth, QStringLiteral("End ") + e.name);
    }

    // An element the rendering does not know: its name, attributes and
    // text, then its children one level in.
    void generic(const Element& e, int depth) {
        QStringList args;
        for (const auto& [k, v] : e.attributes) {
            if (!isIgnoredAttribute(k)) args << k + QLatin1Char('=') + quoted(v);
        }
        if (!e.text.isEmpty()) args << quoted(e.text);
        line(depth,
             args.isEmpty() ? e.name : e.name + QLatin1Char(' ') + args.join(QLatin1String(", ")));
        // The End line is written only when children were, so an element without any stays a
        // single line.
        if (!e.children.empty()) {
            statements(e, depth + 1);
            line(depth, QStringLiteral("End ") + e.name);
        }
    }

    // A macro's own body: its statements and submacros.
    void macroBody(const Element& e, int depth) { blockBody(e, depth, {}); }

    // An event is written bare and a name is quoted, which keeps the two kinds of data macro apart
    // in the text. The event wins when both are present.
    void dataMacroHeader(const Element& e) {
        const QString event = e.attribute(QLatin1StringView("Event"));
        if (!event.isEmpty()) {
            line(0, QStringLiteral("DataMacro ") + event);
        } else {
            line(0, QStringLiteral("DataMacro ") + quoted(e.attribute(QLatin1StringView("Name"))));
        }
    }

    void dataMacro(const Element& e) {
        dataMacroHeader(e);
        for (const auto& c : e.children) {
            // Here Parameters declares what the macro takes, so each gets its own line with a name
            // and description. Inside an action the same element passes values and goes through
            // parameters() instead.
            if (c->name == QLatin1String("Parameters")) {
                for (const auto& p : c->children) {
                    QStringList args{QStringLiteral("Name=") +
                                     quoted(p->attribute(QLatin1StringView("Name")))};
                    const QString description = p->attribute(QLatin1StringView("Description"));
                    if (!description.isEmpty()) {
                        args << QStringLiteral("Description=") + quoted(description);
                    }
                    line(1, QStringLiteral("Parameter ") + args.join(QLatin1String(", ")));
                }
            } else if (c->name == QLatin1String("Statements")) {
                statements(*c, 1);
            } else {
                statement(*c, 1);
            }
        }
        line(0, QStringLiteral("End DataMacro"));
    }

    // In a list each macro needs a header to tell it from its neighbours, for example Macro
    // For="Command0", Event=OnClick. With neither attribute the header is just Macro.
    void uiMacroInList(const Element& e) {
        QStringList args;
        const QString forName = e.attribute(QLatin1StringView("For"));
        if (!forName.isEmpty()) args << QStringLiteral("For=") + quoted(forName);
        const QString event = e.attribute(QLatin1StringView("Event"));
        if (!event.isEmpty()) args << QStringLiteral("Event=") + event;
        line(0, args.isEmpty() ? QStringLiteral("Macro")
                               : QStringLiteral("Macro ") + args.join(QLatin1String(", ")));
        macroBody(e, 1);
        line(0, QStringLiteral("End Macro"));
    }
};

// Names a part within its list: Command0 with OnClick gives Command0.OnClick, and without For the
// event stands alone. The key is empty when the attributes are missing, and nothing here makes
// keys unique.
QString listKey(const Element& e) {
    if (e.name == QLatin1String("DataMacro")) {
        const QString event = e.attribute(QLatin1StringView("Event"));
        return event.isEmpty() ? e.attribute(QLatin1StringView("Name")) : event;
    }
    const QString forName = e.attribute(QLatin1StringView("For"));
    const QString event = e.attribute(QLatin1StringView("Event"));
    return forName.isEmpty() ? event : forName + QLatin1Char('.') + event;
}

// A list root gives one part for each child, and no parts when it is empty. Any other root gives
// exactly one part, whose key is empty.
std::vector<MacroText::Part> render(const Element& root) {
    std::vector<MacroText::Part> parts;
    if (root.name == QLatin1String("DataMacros") ||
        root.name == QLatin1String("UserInterfaceMacros")) {
        for (const auto& c : root.children) {
            // A new Writer for each child, as its lines are moved into the part afterwards.
            Writer w;
            if (c->name == QLatin1String("DataMacro")) {
                w.dataMacro(*c);
            } else if (c->name == QLatin1String("UserInterfaceMacro")) {
                w.uiMacroInList(*c);
            } else {
                w.generic(*c, 0);
            }
            parts.push_back({listKey(*c), std::move(w.lines)});
        }
        return parts;
    }
    Writer w;
    // A macro that stands alone is written as its bare body from depth 0, without the Macro and
    // End Macro lines it gets in a list.
    if (root.name == QLatin1String("UserInterfaceMacro")) {
        w.macroBody(root, 0);
    } else if (root.name == QLatin1String("DataMacro")) {
        w.dataMacro(root);
    } else {
        w.generic(root, 0);
    }
    parts.push_back({QString(), std::move(w.lines)});
    return parts;
}

// The arguments of the actions a grid names, in their order there.
struct GridAction {
    QLatin1StringView name;
    std::initializer_list<QLatin1StringView> arguments;
};

// The index counts from 0, but the fallback name counts from 1: for MsgBox, 2 gives Type and 4,
// past its list, gives Argument5. An action not listed gets numbered names throughout. The name
// found also decides in argumentText whether the value may be written bare.
QString gridArgumentName(const QString& action, int index) {
    using L = QLatin1StringView;
    static const std::initializer_list<GridAction> kActions = {
        {L("ApplyFilter"), {L("FilterName"), L("WhereCondition")}},
        {L("Close"), {L("ObjectType"), L("ObjectName"), L("Save")}},
        {L("Echo"), {L("EchoOn"), L("StatusBarText")}},
        {L("GoToControl"), {L("ControlName")}},
        {L("GoToRecord"), {L("ObjectType"), L("ObjectName"), L("Record"), L("Offset")}},
        {L("Hourglass"), {L("HourglassOn")}},
        {L("MsgBox"), {L("Message"), L("Beep"), L("Type"), L("Title")}},
        {L("OpenForm"),
         {L("FormName"), L("View"), L("FilterName"), L("WhereCondition"), L("DataMode"),
          L("WindowMode")}},
        {L("OpenQuery"), {L("QueryName"), L("View"), L("DataMode")}},
        {L("OpenReport"),
         {L("ReportName"), L("View"), L("FilterName"), L("WhereCondition"), L("WindowMode")}},
        {L("OpenTable"), {L("TableName"), L("View"), L("DataMode")}},
        {L("Quit"), {L("Options")}},
        {L("Requery"), {L("ControlName")}},
        {L("RunCode"), {L("FunctionName")}},
        {L("RunCommand"), {L("Command")}},
        {L("RunMacro"), {L("MacroName"), L("RepeatCount"), L("RepeatExpression")}},
        {L("RunSQL"), {L("SQLStatement"), L("UseTransaction")}},
        {L("SelectObject"), {L("ObjectType"), L("ObjectName"), L("InDatabaseWindow")}},
        {L("SetValue"), {L("Item"), L("Expression")}},
        {L("SetWarnings"), {L("WarningsOn")}},
    };
    for (const auto& a : kActions) {
        if (action == a.name && index < static_cast<int>(a.arguments.size())) {
            return *(a.arguments.begin() + index);
        }
    }
    return QStringLiteral("Argument%1").arg(index + 1);
}

}  // namespace

// Joins the parts in document order and drops their keys. No line is put between two parts.
QStringList MacroText::fromXml(const QString& xml) {
    QStringList lines;
    for (auto& part : parts(xml)) lines += part.lines;
    return lines;
}

std::vector<MacroText::Part> MacroText::parts(const QString& xml) {
    const auto root = parse(xml);
    return render(*root);
}

// The grid is flat, so blocks are inferred: a macro name opens a submacro that runs to the next
// name or the end, and a condition opens an If that runs until a row no longer continues it. An If
// never spans two submacros.
QStringList MacroText::fromGrid(const std::vector<MacroGridRow>& rows) {
    Writer w;
    bool inSubmacro = false;
    bool inIf = false;
    // Indents by the present inSubmacro, so it has to run before that flag changes, or End If
    // would not line up with its If.
    const auto closeIf = [&] {
        if (inIf) w.line(inSubmacro ? 1 : 0, QStringLiteral("End If"));
        inIf = false;
    };
    for (const auto& row : rows) {
        // Such a row only carries XML. It is passed over before its empty condition is looked at,
        // since that would close an If that is still open.
        if (row.comment.startsWith(kXmlCommentPrefix) && row.action.isEmpty() &&
            row.macroName.isEmpty() && row.condition.isEmpty()) {
            continue;
        }
        if (!row.macroName.isEmpty()) {
            closeIf();
            if (inSubmacro) w.line(0, QStringLiteral("End Submacro"));
            w.line(0, QStringLiteral("Submacro ") + row.macroName);
            inSubmacro = true;
        }
        const int outer = inSubmacro ? 1 : 0;
        if (row.condition == QLatin1String("...")) {
            // A continuation with no If open, as in a first row, still gets an opening line, so
            // that the later End If has a partner.
            if (!inIf) w.line(outer, QStringLiteral("If ... Then"));
            inIf = true;
        } else if (!row.condition.isEmpty()) {
            closeIf();
            w.line(outer, QStringLiteral("If ") + row.condition + QStringLiteral(" Then"));
            inIf = true;
        } else {
            closeIf();
        }
        const int depth = outer + (inIf ? 1 : 0);
        // On a row that also has an action, a comment holding XML is left out while the action is
        // still written.
        if (!row.comment.isEmpty() && !row.comment.startsWith(kXmlCommentPrefix)) {
            w.comment(depth, row.comment);
        }
        if (!row.action.isEmpty()) {
            QStringList args;
            for (int i = 0; i < row.arguments.size(); ++i) {
                // Empty arguments are skipped without renumbering the rest. OpenForm with Orders,
                // two empty arguments and ID=1 gives FormName="Orders", WhereCondition="ID=1", the
                // last one still named by index 3.
                if (row.arguments[i].isEmpty()) continue;
                args << argumentText(gridArgumentName(row.action, i), row.arguments[i]);
            }
            w.line(depth, args.isEmpty()
                              ? row.action
                              : row.action + QLatin1Char(' ') + args.join(QLatin1String(", ")));
        }
    }
    // The If is inside the submacro, so it is closed first.
    closeIf();
    if (inSubmacro) w.line(0, QStringLiteral("End Submacro"));
    return w.lines;
}

// Joins the pieces in row order with nothing between them, so XML split over several rows comes
// back as one text. It looks at the comment alone, whatever else the row holds. The result is not
// parsed here, and is empty when no comment has the prefix.
QString MacroText::xmlOfGrid(const std::vector<MacroGridRow>& rows) {
    QString xml;
    for (const auto& row : rows) {
        if (row.comment.startsWith(kXmlCommentPrefix)) {
            xml += QStringView(row.comment).mid(kXmlCommentPrefix.size());
        }
    }
    return xml;
}

}  // namespace schema
