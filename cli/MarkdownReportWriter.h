#pragma once

#include <QTextStream>

#include "cli/DiffReport.h"
#include "cli/NodeMarker.h"

namespace cli {

// Writes a comparison as GitHub-flavoured Markdown, to paste into a review:
// the file names, when it was made, the summary as a table and a line, then
// the two difference trees (with --all-trees the structure trees first) as
// nested lists, each node's meaning in italics after its text.
class MarkdownReportWriter {
public:
    explicit MarkdownReportWriter(QTextStream& out) : out_(out) {}

    void write(const DiffReport& report);

private:
    void writeTree(const QString& heading, const compare::TreeStore& tree, TreeKind kind);
    void writeNode(const compare::TreeStore& tree, compare::NodeId node, TreeKind kind, int depth);
    void writeSqlLines(const compare::TreeStore& tree, compare::NodeId node, int depth);
    // Children first to end of node as one fenced block of `language`.
    void writeFenced(const compare::TreeStore& tree, compare::NodeId node, int first, int end,
                     const char* language, int depth);
    void writeText(QStringView text, bool atLineStart);

    QTextStream& out_;
};

}  // namespace cli
