#include "cli/MarkdownReportWriter.h"

#include "compare/core/TreeBuilder.h"
#include "schema/MessageText.h"

namespace cli {

using compare::NodeId;
using compare::TreeStore;

namespace {

// Characters that Markdown may read as markup anywhere in a line.
bool special(char16_t c) {
    switch (c) {
        case u'\\':
        case u'`':
        case u'*':
        case u'_':
        case u'[':
        case u']':
        case u'<':
        case u'>':
        case u'|':
        case u'~':
        case u'&':
        case u'#':
            return true;
        default:
            return false;
    }
}

}  // namespace

void MarkdownReportWriter::write(const DiffReport& report) {
    out_ << "# Skemvar comparison\n\n| | |\n|---|---|\n| Source | ";
    writeText(report.sourceName, false);
    out_ << " |\n| Target | ";
    writeText(report.targetName, false);
    out_ << " |\n| Made | " << report.made.toString(Qt::ISODate) << " |\n\n";
    const DiffSummary& s = report.summary;
    out_ << "## Summary\n\n| | only in source | only in target |\n|---|---:|---:|\n"
         << "| Tables | " << s.tablesOnlyInSource << " | " << s.tablesOnlyInTarget << " |\n"
         << "| Fields | " << s.fieldsOnlyInSource << " | " << s.fieldsOnlyInTarget << " |\n"
         << "| Changed fields | " << s.changedFields << " | " << s.changedFields << " |\n";
    const std::pair<schema::ObjectKind, const char*> kinds[] = {
        {schema::kObjectIndexes, "Indexes"}, {schema::kObjectRelationships, "Relationships"},
        {schema::kObjectLinks, "Links"},     {schema::kObjectQueries, "Queries"},
        {schema::kObjectModules, "Modules"}, {schema::kObjectReferences, "References"},
        {schema::kObjectMacros, "Macros"},   {schema::kObjectForms, "Forms"},
        {schema::kObjectReports, "Reports"}};
    static_assert(std::size(kinds) == std::tuple_size_v<decltype(s.objects)>);
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        if ((s.objectKinds & kinds[i].first) == 0) continue;
        out_ << "| " << kinds[i].second << " differing | " << s.objects[i] << " | " << s.objects[i]
             << " |\n";
    }
    if (s.objectKinds & (schema::kObjectModules | schema::kObjectReferences)) {
        const char* settings = s.projectDiffers ? "differ" : "the same";
        out_ << "| VBA project's settings | " << settings << " | " << settings << " |\n";
    }
    if (s.recasedCounted) {
        out_ << "| Code lines passed over (letter case only) | " << s.recasedLines << " | "
             << s.recasedLines << " |\n";
    }
    out_ << '\n';
    for (const QString& note : report.notes) {
        writeText(note, true);
        out_ << "\n\n";
    }
    out_ << "**";
    writeText(s.line(), false);
    out_ << "**\n";
    if (report.allTrees) {
        writeTree(kSourceHeading, report.sourceStructure, TreeKind::Structure);
        writeTree(kTargetHeading, report.targetStructure, TreeKind::Structure);
    }
    writeTree(kSourceDiffHeading, report.sourceDifferences, TreeKind::Differences);
    writeTree(kTargetDiffHeading, report.targetDifferences, TreeKind::Differences);
}

void MarkdownReportWriter::writeTree(const QString& heading, const TreeStore& tree, TreeKind kind) {
    out_ << "\n## ";
    writeText(heading, false);
    out_ << "\n\n";
    for (int row = 0; row < tree.childCount(compare::kNoNode); ++row) {
        writeNode(tree, tree.child(compare::kNoNode, row), kind, 0);
    }
}

void MarkdownReportWriter::writeNode(const TreeStore& tree, NodeId node, TreeKind kind, int depth) {
    for (int i = 0; i < depth; ++i) out_ << "  ";
    out_ << "- ";
    writeText(tree.textView(node), true);
    out_ << " *(" << nodeMarker(tree, node, kind) << ")*\n";
    const int n = tree.childCount(node);
    const int first = n > 0 ? tree.imageIndex(tree.child(node, 0)) : -1;
    if (first == compare::kImageSqlLine ||
        (kind == TreeKind::Differences && first == compare::kImageCodeLine)) {
        writeSqlLines(tree, node, depth + 1);
        return;
    }
    // A module's code in a structure tree: its property lines, then its
    // code as one block.
    int code = n;
    while (code > 0 && tree.imageIndex(tree.child(node, code - 1)) == compare::kImageCodeLine) {
        --code;
    }
    for (int row = 0; row < code; ++row) writeNode(tree, tree.child(node, row), kind, depth + 1);
    if (code < n) writeFenced(tree, node, code, n, "vb", depth + 1);
}

// A query's SQL lines or a module's code lines (a unified diff) as a fenced block, longer than any
// run of backticks in them, indented into the list item.
void MarkdownReportWriter::writeSqlLines(const TreeStore& tree, NodeId node, int depth) {
    writeFenced(tree, node, 0, tree.childCount(node), "diff", depth);
}

void MarkdownReportWriter::writeFenced(const TreeStore& tree, NodeId node, int first, int n,
                                       const char* language, int depth) {
    qsizetype longest = 0;
    for (int row = first; row < n; ++row) {
        qsizetype run = 0;
        for (QChar c : tree.textView(tree.child(node, row))) {
            run = c == u'`' ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    const QString fence(std::max<qsizetype>(3, longest + 1), QLatin1Char('`'));
    const QString indent(2 * depth, QLatin1Char(' '));
    out_ << '\n' << indent << fence << language << '\n';
    for (int row = first; row < n; ++row) {
        out_ << indent;
        for (QChar c : tree.textView(tree.child(node, row))) {
            // Control characters as the text report writes them.
            const char16_t u = c.unicode();
            if (schema::MessageText::needsEscape(u)) {
                out_ << '\\' << schema::MessageText::escapeBody(u);
            } else {
                out_ << c;
            }
        }
        out_ << '\n';
    }
    out_ << indent << fence << "\n\n";
}

// Backslash-escapes what Markdown could read as markup, including a start
// that would open a list, a heading or a quote; control characters are
// written as the text report does.
void MarkdownReportWriter::writeText(QStringView text, bool atLineStart) {
    if (atLineStart && !text.isEmpty()) {
        const char16_t first = text[0].unicode();
        if (first == u'-' || first == u'+' || first == u'=') out_ << '\\';
        qsizetype digits = 0;
        while (digits < text.size() && text[digits].isDigit()) ++digits;
        if (digits > 0 && digits < text.size() && (text[digits] == u'.' || text[digits] == u')')) {
            out_ << text.left(digits) << '\\';
            text = text.mid(digits);
        }
    }
    if (text.isEmpty() && atLineStart) {
        out_ << "&nbsp;";  // keeps the list item from vanishing
        return;
    }
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (schema::MessageText::needsEscape(c)) {
            out_ << "\\\\" << schema::MessageText::escapeBody(c);
            continue;
        }
        if (special(c)) out_ << '\\';
        out_ << qc;
    }
}

}  // namespace cli
