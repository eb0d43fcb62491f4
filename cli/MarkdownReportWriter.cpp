#include "cli/MarkdownReportWriter.h"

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
         << "| Changed fields | " << s.changedFields << " | " << s.changedFields << " |\n\n"
         << "**";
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
    for (int row = 0; row < n; ++row) writeNode(tree, tree.child(node, row), kind, depth + 1);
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
        if (c < 0x20 || c == 0x7F) {
            switch (c) {
                case u'\n':
                    out_ << "\\\\n";
                    break;
                case u'\r':
                    out_ << "\\\\r";
                    break;
                case u'\t':
                    out_ << "\\\\t";
                    break;
                default:
                    out_ << QStringLiteral("\\\\x%1").arg(static_cast<int>(c), 2, 16,
                                                          QLatin1Char('0'));
            }
            continue;
        }
        if (special(c)) out_ << '\\';
        out_ << qc;
    }
}

}  // namespace cli
