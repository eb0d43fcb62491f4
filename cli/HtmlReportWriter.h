#pragma once

#include <QTextStream>

#include "cli/DiffReport.h"
#include "cli/NodeMarker.h"

namespace cli {

// Writes a comparison as one self-contained HTML page: the two file names,
// when it was made, the summary, the two difference trees (and with
// --all-trees the two structure trees) as nested collapsible lists. The
// node pictures are embedded once, in the style sheet, as data: URIs; the
// page loads nothing and runs no script. Trees open as the window opens
// them: a difference tree shows its root's children, a structure tree its
// groups; every table is closed, so a page for a thousand tables stays
// light in the browser.
class HtmlReportWriter {
public:
    explicit HtmlReportWriter(QTextStream& out) : out_(out) {}

    void write(const DiffReport& report);

private:
    void writeTree(const QString& heading, const compare::TreeStore& tree, TreeKind kind);
    void writeNode(const compare::TreeStore& tree, compare::NodeId node, TreeKind kind, int depth);
    void writeText(QStringView text);

    QTextStream& out_;
};

}  // namespace cli
