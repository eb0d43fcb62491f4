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
    // Two spaces a level, from one text of spaces: no piece is converted
    // from UTF-8 on the way out.
    const qsizetype indent = 2 * qsizetype(depth);
    if (indent_.size() < indent) indent_ = QString(indent * 2, u' ');
    out_ << QStringView(indent_).left(indent) << QChar(u'[') << nodeMarker(tree, node, kind)
         << QStringView(u"] ");
    writeEscaped(out_, tree.textView(node));
    out_ << QChar(u'\n');
    const int n = tree.childCount(node);
    for (int row = 0; row < n; ++row) writeNode(tree, tree.child(node, row), depth + 1, kind);
}

}  // namespace cli
