#include "cli/TreeTextWriter.h"

#include "schema/MessageText.h"

namespace cli {

using compare::NodeId;
using compare::TreeStore;

namespace {

void writeEscaped(QTextStream& out, QStringView text) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!schema::MessageText::needsEscape(c)) continue;
        out << text.mid(start, i - start) << '\\' << schema::MessageText::escapeBody(c);
        start = i + 1;
    }
    out << text.mid(start);
}

}  // namespace

void TreeTextWriter::write(const QString& heading, const TreeStore& tree, TreeKind kind) {
    out_ << heading << '\n';
    for (int row = 0; row < tree.childCount(compare::kNoNode); ++row) {
        writeNode(tree, tree.child(compare::kNoNode, row), 0, kind);
    }
}

void TreeTextWriter::writeNode(const TreeStore& tree, NodeId node, int depth, TreeKind kind) {
    for (int i = 0; i < depth; ++i) out_ << "  ";
    out_ << '[' << nodeMarker(tree, node, kind) << "] ";
    writeEscaped(out_, tree.textView(node));
    out_ << '\n';
    const int n = tree.childCount(node);
    for (int row = 0; row < n; ++row) writeNode(tree, tree.child(node, row), depth + 1, kind);
}

}  // namespace cli
