// SchemaTextWriter on objects made here: the VBA project, its references
// and modules (a module's code a line each), the order of names, and
// failures that name the file without its path.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextStream>

#include "cli/SchemaTextWriter.h"
#include "schema/SchemaSnapshot.h"

namespace {

// Feeds schema objects built by hand to SchemaTextWriter and compares the text it writes, with no
// database opened. Each test fills a SchemaObjects, sets in its read flags the kinds of object
// that count as read, and passes it to render(), which names the path to hide before
// writeObjects() runs. Between them the tests fix the layout of headings and indented facts, the
// order of names, the escaping of control characters and the way failures are shown.
QString render(const schema::SchemaObjects& objects, const QString& hiddenPath = QString()) {
    QString text;
    {
        QTextStream out(&text);
        cli::SchemaTextWriter writer(out);
        writer.hidePath(hiddenPath);
        writer.writeObjects(objects);
    }
    return text;
}

// hasSource and failure keep their defaults; a test changes them afterwards. Empty code is not the
// same as no source: clsCart still prints a "code:" line, while modLocked, with hasSource false,
// prints "source: none (compiled)".
schema::SchemaModule module(const char* name, const char* kind, const char* code) {
    schema::SchemaModule m;
    m.name = QString::fromUtf8(name);
    m.kind = QString::fromLatin1(kind);
    m.code = QString::fromUtf8(code);
    return m;
}

TEST(SchemaTextWriter, ProjectReferencesAndModulesLineByLine) {
    schema::SchemaObjects objects;
    objects.read = schema::kObjectModules | schema::kObjectReferences;
    objects.vbaProject = schema::SchemaVbaProject{QStringLiteral("Shop"),
                                                  QStringLiteral("The shop's code"),
                                                  QString(),
                                                  0,
                                                  QStringLiteral("DEBUGGING = 1"),
                                                  true};
    // The output is sorted by name, but priority keeps the place in this list, counted from 1:
    // Access 2, Helpers 3, stdole 1. A registered reference shows its guid and version and not its
    // path; the project one shows its path.
    objects.references = {
        {QStringLiteral("stdole"), QStringLiteral("registered"),
         QStringLiteral("{00020430-0000-0000-C000-000000000046}"), QStringLiteral("2.0"),
         QStringLiteral("C:\\Windows\\System32\\stdole2.tlb")},
        {QStringLiteral("Access"), QStringLiteral("registered"),
         QStringLiteral("{4AFFC9A0-5F99-101B-AF4E-00AA003F0F07}"), QStringLiteral("9.0"),
         QStringLiteral("C:\\Program Files\\Office\\MSACC.OLB")},
        {QStringLiteral("Helpers"), QStringLiteral("project"), QString(), QString(),
         QStringLiteral("\\\\server\\libs\\helpers.accda")},
    };
    // The bytes e2 80 ae are U+202E, and c2 9b is U+009B. The literal is split before "abc"
    // because a hex escape takes in every hex digit that follows, and a, b and c are hex digits.
    objects.modules = {
        module("modMain", "standard",
               "Option Compare Database\n\nPublic Function Total(a, b)\n\tTotal = a + b\nEnd "
               "Function"),
        module("Form_frmOrders", "document",
               "Private Sub Form_Load()\n    Beep \x07\n    Me.Caption = "
               "\"\xe2\x80\xae"
               "abc\xc2\x9b\"\nEnd Sub"),
        module("clsCart", "class", ""),
    };
    schema::SchemaModule compiled = module("modLocked", "standard", "");
    compiled.hasSource = false;
    objects.modules.push_back(compiled);
    // Code lines get four spaces on top of their own indent, and an empty line stays empty. The
    // tab is kept, while U+0007 becomes an escape. Form_frmOrders stands after clsCart because
    // case is ignored; by character code the capital F would come first.
    const QString expected = QStringLiteral(
        "project Shop\n"
        "  description: The shop's code\n"
        "  constants: DEBUGGING = 1\n"
        "reference Access\n"
        "  kind: registered\n"
        "  priority: 2\n"
        "  guid: {4AFFC9A0-5F99-101B-AF4E-00AA003F0F07}\n"
        "  version: 9.0\n"
        "reference Helpers\n"
        "  kind: project\n"
        "  priority: 3\n"
        "  path: \\\\server\\libs\\helpers.accda\n"
        "reference stdole\n"
        "  kind: registered\n"
        "  priority: 1\n"
        "  guid: {00020430-0000-0000-C000-000000000046}\n"
        "  version: 2.0\n"
        "module clsCart\n"
        "  kind: class\n"
        "  code:\n"
        "module Form_frmOrders\n"
        "  kind: document\n"
        "  code:\n"
        "    Private Sub Form_Load()\n"
        "        Beep \\x07\n"
        "        Me.Caption = \"\\u202eabc\\x9b\"\n"
        "    End Sub\n"
        "module modLocked\n"
        "  kind: standard\n"
        "  source: none (compiled)\n"
        "module modMain\n"
        "  kind: standard\n"
        "  code:\n"
        "    Option Compare Database\n"
        "\n"
        "    Public Function Total(a, b)\n"
        "    \tTotal = a + b\n"
        "    End Function\n");
    EXPECT_EQ(render(objects).toStdString(), expected.toStdString());
}

TEST(SchemaTextWriter, NamesSortWithoutRegardToCaseAndStably) {
    schema::SchemaObjects objects;
    objects.read = schema::kObjectQueries;
    // Alpha and alpha are equal without regard to case and are expected in the order they are
    // added here. The tilde has a higher code than any letter, so ~sq_cForm comes last.
    for (const char* name : {"beta", "Alpha", "alpha", "~sq_cForm", "Zeta"}) {
        schema::SchemaQuery q;
        q.name = QString::fromLatin1(name);
        q.sql = QStringLiteral("SELECT 1;");
        q.system = q.name.startsWith(QLatin1Char('~'));
        objects.queries.push_back(q);
    }
    QStringList headings;
    for (const QString& line : render(objects).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("query "))) headings << line.mid(6);
    }
    EXPECT_EQ(headings, QStringList({"Alpha", "alpha", "beta", "Zeta", "~sq_cForm"}));
}

TEST(SchemaTextWriter, FailuresAreOneLineWithoutThePath) {
    schema::SchemaObjects objects;
    // Links count as read though there are none, and the expected text has no line for them.
    objects.read = schema::kObjectModules | schema::kObjectQueries | schema::kObjectLinks;
    const QString path = QStringLiteral("/tmp/git-blob-Ab12/Shop.accdb");
    // A failure of a whole kind is one error line ahead of the modules, its line break written as
    // a backslash and n.
    objects.failures.emplace_back(
        schema::kObjectQueries,
        QStringLiteral("Damaged database: '%1': page 7: bad row\nof MSysQueries").arg(path));
    schema::SchemaModule broken = module("modBroken", "standard", "");
    // This message is printed where the module's code would otherwise stand.
    broken.failure =
        QStringLiteral("Damaged database: '%1': module 'modBroken': cut short").arg(path);
    objects.modules.push_back(broken);
    const QString text = render(objects, path);
    EXPECT_EQ(text.toStdString(),
              "error queries: Damaged database: '<file>': page 7: bad row\\nof MSysQueries\n"
              "module modBroken\n"
              "  kind: standard\n"
              "  error: Damaged database: '<file>': module 'modBroken': cut short\n");
}

// A query whose SQL could not be read has its error in place of its SQL,
// one line, escaped as every report escapes: no line break, no C1 control,
// no bidirectional override reaches the text git shows.
TEST(SchemaTextWriter, AFailedQueryHasItsErrorInPlaceOfItsSql) {
    schema::SchemaObjects objects;
    objects.read = schema::kObjectQueries;
    const QString path = QStringLiteral("/tmp/git-blob-Cd34/Shop.mdb");
    schema::SchemaQuery q;
    q.name = QStringLiteral("qCross");
    q.type = schema::SchemaQuery::typeOf(QStringLiteral("crosstab"));
    q.failure = QStringLiteral(
                    "Damaged database: '%1': query 'qCross%2' cannot be read:\n"
                    "row %3 has no pivot\tcolumn")
                    .arg(path, QString(QChar(0x202E)), QString(QChar(0x9B)) + u'2');
    objects.queries.push_back(q);
    EXPECT_EQ(render(objects, path).toStdString(),
              "query qCross\n"
              "  type: crosstab\n"
              "  error: Damaged database: '<file>': query 'qCross\\u202e' cannot be read:\\n"
              "row \\x9b2 has no pivot\tcolumn\n");
}

TEST(SchemaTextWriter, EveryHeadingAndOnlyTheHeadingsMatchTheHunkPattern) {
    // The lines git's xfuncname "^[a-z]+ .*$" picks: one a object, none of
    // their facts, SQL or code (indented), even code that starts a line
    // with a lower-case word.
    schema::SchemaObjects objects;
    objects.read = schema::kObjectModules | schema::kObjectQueries;
    schema::SchemaQuery q;
    q.name = QStringLiteral("q");
    q.sql = QStringLiteral("select x\nfrom t;");
    objects.queries.push_back(q);
    // Without their indent "dim x", "sub y()" and "end sub" would match the pattern, as would both
    // lines of the SQL above, so the test fails if the writer puts either at the start of a line.
    objects.modules.push_back(module("m", "standard", "dim x\n\nsub y()\nend sub"));
    const QRegularExpression heading(QStringLiteral("^[a-z]+ .*$"));
    QStringList matched;
    for (const QString& line : render(objects).split(QLatin1Char('\n'))) {
        if (heading.match(line).hasMatch()) matched << line;
    }
    EXPECT_EQ(matched, QStringList({"query q", "module m"}));
}

}  // namespace
