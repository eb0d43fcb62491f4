#include "cli/TreeJsonWriter.h"

namespace cli {

using compare::NodeId;
using compare::TreeStore;

void TreeJsonWriter::begin() {
    out_ << "{\"trees\":[";
    firstTree_ = true;
}

void TreeJsonWriter::writeTree(const QString& title, const TreeStore& tree, TreeKind kind) {
    if (!firstTree_) out_ << ',';
    firstTree_ = false;
    out_ << "\n{\"title\":";
    writeString(title);
    out_ << ",\"nodes\":[";
    for (int row = 0; row < tree.childCount(compare::kNoNode); ++row) {
        if (row > 0) out_ << ',';
        writeNode(tree, tree.child(compare::kNoNode, row), kind);
    }
    out_ << "]}";
}

void TreeJsonWriter::end(bool different) {
    out_ << "\n],\"different\":" << (different ? "true" : "false") << "}\n";
}

void TreeJsonWriter::writeNode(const TreeStore& tree, NodeId node, TreeKind kind) {
    out_ << "{\"text\":";
    writeString(tree.textView(node));
    out_ << ",\"image\":" << tree.imageIndex(node) << ",\"marker\":";
    writeString(nodeMarker(tree, node, kind));
    out_ << ",\"children\":[";
    const int n = tree.childCount(node);
    for (int row = 0; row < n; ++row) {
        if (row > 0) out_ << ',';
        writeNode(tree, tree.child(node, row), kind);
    }
    out_ << "]}";
}

void TreeJsonWriter::writeString(QStringView text) {
    out_ << '"';
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != u'"' && c != u'\\') continue;
        out_ << text.mid(start, i - start);
        switch (c) {
            case u'"':
                out_ << "\\\"";
                break;
            case u'\\':
                out_ << "\\\\";
                break;
            case u'\n':
                out_ << "\\n";
                break;
            case u'\r':
                out_ << "\\r";
                break;
            case u'\t':
                out_ << "\\t";
                break;
            default:
                out_ << QStringLiteral("\\u%1").arg(static_cast<int>(c), 4, 16, QLatin1Char('0'));
        }
        start = i + 1;
    }
    out_ << text.mid(start) << '"';
}

}  // namespace cli
