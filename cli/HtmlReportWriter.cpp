#include "cli/HtmlReportWriter.h"

#include <algorithm>

#include "compare/core/NodePictureData.h"
#include "compare/core/TreeBuilder.h"
#include "schema/MessageText.h"

namespace cli {

using compare::NodeId;
using compare::TreeStore;

namespace {

// Nodes are written as small as they can be, a pair of a thousand tables
// holding about a million of them: a leaf is <li class="iN">text</li> with
// its picture as background; a node with children a <details> whose
// <summary> holds <span class="iN">text</span>. The words after a node of a
// difference tree (missing table, ...) come from the style sheet.
const char* const kStyle =
    "body{font:14px/1.45 system-ui,sans-serif;margin:1.5em 2em;color:#222;background:#fff}\n"
    "h1{font-size:1.4em;margin:0 0 .6em}\n"
    "h2{font-size:1.1em;margin:1.4em 0 .4em;padding-bottom:.2em;border-bottom:1px solid #ddd}\n"
    "table{border-collapse:collapse}\n"
    "th,td{padding:.15em .8em;text-align:left;border:1px solid #ddd}\n"
    "td.num{text-align:right}\n"
    "p.line{font-weight:600}\n"
    "ul.tree,ul.tree ul{list-style:none;margin:0;padding-left:1.2em}\n"
    "ul.tree{padding-left:0}\n"
    "summary{cursor:pointer}\n"
    "span[class],li[class]{background-repeat:no-repeat;white-space:pre-wrap}\n"
    "span[class]{padding-left:20px;background-position:0 50%}\n"
    "li[class]{padding-left:calc(1.1em + 20px);background-position:1.1em 50%}\n"
    ".mt::after,.mf::after,.cf::after{color:#777;font-size:.85em;margin-left:.5em}\n"
    ".mt::after{content:\"missing table\"}\n"
    ".mf::after{content:\"missing field\"}\n"
    ".cf::after{content:\"changed field\"}\n"
    "li.i13,li.i24{font-family:ui-monospace,monospace;font-size:.92em}\n"
    "li.sa{background-color:#e6ffec;border-left:3px solid #1a7f37}\n"
    "li.sr{background-color:#ffebe9;border-left:3px dashed #cf222e}\n"
    ".sa::after,.sr::after{color:#777;font-size:.85em;margin-left:.5em;font-family:system-ui,"
    "sans-serif}\n"
    ".sa::after{content:\"added\"}\n"
    ".sr::after{content:\"removed\"}\n"
    "li.sh{color:#6639ba}\n"
    "p.note{color:#555}\n";

// The class that adds the words for what a node of a difference tree
// means, where its picture alone does not say it.
const char* meaningClass(const TreeStore& tree, NodeId node, TreeKind kind) {
    if (kind != TreeKind::Differences) return "";
    switch (tree.imageIndex(node)) {
        case compare::kImageTable:
            return tree.childCount(node) == 0 ? " mt" : "";
        case compare::kImageField:
            return " mf";
        case compare::kImageChangedField:
            return " cf";
        case compare::kImageSqlLine:
        case compare::kImageCodeLine:
            // A line of a query's unified SQL diff or of a module's code
            // diff: added, removed, a hunk head.
            if (tree.textView(node).startsWith(u'+')) return " sa";
            if (tree.textView(node).startsWith(u'-')) return " sr";
            if (tree.textView(node).startsWith(u'@')) return " sh";
            return "";
        default:
            return "";
    }
}

// A difference tree opens its root; a structure tree its root and groups.
bool openAt(const TreeStore& tree, NodeId node, TreeKind kind, int depth) {
    if (depth == 0) return true;
    return kind == TreeKind::Structure && depth == 1 && tree.childCount(node) > 0 &&
           tree.imageIndex(node) == compare::kImageDatabase;
}

}  // namespace

void HtmlReportWriter::write(const DiffReport& report) {
    out_ << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>Skemvar: ";
    writeText(report.sourceName);
    out_ << " against ";
    writeText(report.targetName);
    out_ << "</title>\n<style>\n" << kStyle;
    for (int i = 0; i < compare::NodePictureData::kCount; ++i) {
        out_ << ".i" << i << "{background-image:url(data:image/png;base64,"
             << QString::fromLatin1(compare::NodePictureData::pngBase64(i)) << ")}\n";
    }
    out_ << "</style>\n</head>\n<body>\n<h1>Skemvar comparison</h1>\n<table>\n"
            "<tr><th scope=\"row\">Source</th><td>";
    writeText(report.sourceName);
    out_ << "</td></tr>\n<tr><th scope=\"row\">Target</th><td>";
    writeText(report.targetName);
    out_ << "</td></tr>\n<tr><th scope=\"row\">Made</th><td>" << report.made.toString(Qt::ISODate)
         << "</td></tr>\n</table>\n";

    const DiffSummary& s = report.summary;
    out_ << "<h2>Summary</h2>\n<table>\n"
            "<tr><th></th><th scope=\"col\">only in source</th>"
            "<th scope=\"col\">only in target</th></tr>\n"
         << "<tr><th scope=\"row\">Tables</th><td class=\"num\">" << s.tablesOnlyInSource
         << "</td><td class=\"num\">" << s.tablesOnlyInTarget << "</td></tr>\n"
         << "<tr><th scope=\"row\">Fields</th><td class=\"num\">" << s.fieldsOnlyInSource
         << "</td><td class=\"num\">" << s.fieldsOnlyInTarget << "</td></tr>\n"
         << "<tr><th scope=\"row\">Changed fields</th><td class=\"num\" colspan=\"2\">"
         << s.changedFields << "</td></tr>\n";
    const std::pair<schema::ObjectKind, const char*> kinds[] = {
        {schema::kObjectIndexes, "Indexes"}, {schema::kObjectRelationships, "Relationships"},
        {schema::kObjectLinks, "Links"},     {schema::kObjectQueries, "Queries"},
        {schema::kObjectModules, "Modules"}, {schema::kObjectReferences, "References"},
        {schema::kObjectMacros, "Macros"},   {schema::kObjectForms, "Forms"},
        {schema::kObjectReports, "Reports"}};
    static_assert(std::size(kinds) == std::tuple_size_v<decltype(s.objects)>);
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        if ((s.objectKinds & kinds[i].first) == 0) continue;
        out_ << "<tr><th scope=\"row\">" << kinds[i].second
             << " differing</th><td class=\"num\" colspan=\"2\">" << s.objects[i] << "</td></tr>\n";
    }
    if (s.objectKinds & (schema::kObjectModules | schema::kObjectReferences)) {
        out_ << "<tr><th scope=\"row\">VBA project's settings</th><td colspan=\"2\">"
             << (s.projectDiffers ? "differ" : "the same") << "</td></tr>\n";
    }
    if (s.recasedCounted) {
        out_ << "<tr><th scope=\"row\">Code lines passed over (letter case only)</th>"
                "<td class=\"num\" colspan=\"2\">"
             << s.recasedLines << "</td></tr>\n";
    }
    out_ << "</table>\n";
    for (const QString& note : report.notes) {
        out_ << "<p class=\"note\">";
        writeText(note);
        out_ << "</p>\n";
    }
    out_ << "<p class=\"line\">";
    writeText(s.line());
    out_ << "</p>\n";

    if (report.allTrees) {
        writeTree(kSourceHeading, report.sourceStructure, TreeKind::Structure);
        writeTree(kTargetHeading, report.targetStructure, TreeKind::Structure);
    }
    writeTree(kSourceDiffHeading, report.sourceDifferences, TreeKind::Differences);
    writeTree(kTargetDiffHeading, report.targetDifferences, TreeKind::Differences);
    out_ << "</body>\n</html>\n";
}

void HtmlReportWriter::writeTree(const QString& heading, const TreeStore& tree, TreeKind kind) {
    out_ << "<section>\n<h2>";
    writeText(heading);
    out_ << "</h2>\n<ul class=\"tree\">\n";
    for (int row = 0; row < tree.childCount(compare::kNoNode); ++row) {
        writeNode(tree, tree.child(compare::kNoNode, row), kind, 0);
    }
    out_ << "</ul>\n</section>\n";
}

void HtmlReportWriter::writeNode(const TreeStore& tree, NodeId node, TreeKind kind, int depth) {
    const int n = tree.childCount(node);
    if (n == 0) {
        out_ << "<li class=\"i" << tree.imageIndex(node) << meaningClass(tree, node, kind) << "\">";
        const QStringView text = tree.textView(node);
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; })) {
            // A blank line (of code, say) keeps its item: HTML drops an
            // item with nothing but white space in it.
            for (qsizetype i = 0; i < std::max<qsizetype>(1, text.size()); ++i) out_ << "&nbsp;";
        } else {
            writeText(text);
        }
        out_ << "</li>\n";
        return;
    }
    out_ << (openAt(tree, node, kind, depth) ? "<li><details open><summary>"
                                             : "<li><details><summary>")
         << "<span class=\"i" << tree.imageIndex(node) << meaningClass(tree, node, kind) << "\">";
    writeText(tree.textView(node));
    out_ << "</span></summary>\n<ul>\n";
    for (int row = 0; row < n; ++row) writeNode(tree, tree.child(node, row), kind, depth + 1);
    out_ << "</ul>\n</details></li>\n";
}

// Escapes the characters HTML gives a meaning, and writes control
// characters as the text report does (\n, \r, \t, \xHH, \uHHHH).
void HtmlReportWriter::writeText(QStringView text) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!schema::MessageText::needsEscape(c) && c != u'&' && c != u'<' && c != u'>' &&
            c != u'"') {
            continue;
        }
        out_ << text.mid(start, i - start);
        switch (c) {
            case u'&':
                out_ << "&amp;";
                break;
            case u'<':
                out_ << "&lt;";
                break;
            case u'>':
                out_ << "&gt;";
                break;
            case u'"':
                out_ << "&quot;";
                break;
            default:
                out_ << '\\' << schema::MessageText::escapeBody(c);
        }
        start = i + 1;
    }
    out_ << text.mid(start);
}

}  // namespace cli
