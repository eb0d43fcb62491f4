#include "cli/TreeJsonWriter.h"

#include "compare/core/ObjectKindOrder.h"
#include "schema/MessageText.h"

namespace cli {

using compare::NodeId;
using compare::TreeStore;

void TreeJsonWriter::begin() {
    out_ << "{\"trees\":[";
    firstTree_ = true;
    objectsWritten_ = false;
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

void TreeJsonWriter::writeKinds(schema::ObjectKinds kinds) {
    out_ << '[';
    bool first = true;
    for (const schema::ObjectKind kind : compare::kObjectKindOrder) {
        if ((kinds & kind) == 0) continue;
        if (!first) out_ << ',';
        first = false;
        writeString(compare::ObjectDifference::kindsName(kind));
    }
    out_ << ']';
}

void TreeJsonWriter::writeObjects(const compare::ObjectComparison& c) {
    using Presence = compare::ObjectDifference::Presence;
    out_ << "\n],\"objects\":{\"compared\":";
    writeKinds(c.compared);
    out_ << ",\"unknown\":{\"source\":";
    writeKinds(c.unknownSource);
    out_ << ",\"target\":";
    writeKinds(c.unknownTarget);
    out_ << "},\"codeCase\":\"" << (c.codeCase == compare::CodeCase::Exact ? "exact" : "ignore")
         << "\",\"recasedLines\":" << c.recasedLines << ",\"differences\":[";
    bool first = true;
    auto record = [&](const compare::ObjectDifference& d, const compare::ObjectChange* change) {
        out_ << (first ? "\n" : ",\n") << "{\"kind\":";
        first = false;
        writeString(d.kindText());
        out_ << ",\"table\":";
        if (d.table.isEmpty()) {
            out_ << "null";
        } else {
            writeString(d.table);
        }
        out_ << ",\"name\":";
        writeString(d.name);
        out_ << ",\"change\":\""
             << (d.presence == Presence::OnlyInSource   ? "only in source"
                 : d.presence == Presence::OnlyInTarget ? "only in target"
                                                        : "changed")
             << '"';
        if (d.failed) out_ << ",\"failed\":true";
        if (change) {
            out_ << ",\"what\":";
            writeString(change->what);
            out_ << ",\"source\":";
            writeString(change->source);
            out_ << ",\"target\":";
            writeString(change->target);
        } else {
            out_ << ",\"what\":null,\"source\":null,\"target\":null";
        }
        out_ << '}';
    };
    for (const compare::ObjectDifference& d : c.differences) {
        if (d.presence != Presence::Changed) {
            record(d, nullptr);
            continue;
        }
        for (const compare::ObjectChange& change : d.changes) record(d, &change);
    }
    out_ << "]}";
    objectsWritten_ = true;
}

void TreeJsonWriter::end(bool different) {
    out_ << (objectsWritten_ ? "" : "\n]") << ",\"different\":" << (different ? "true" : "false")
         << "}\n";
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
        // The controls and bidirectional marks the other reports escape are
        // written as \u escapes here: the same text, never raw.
        if (c >= 0x20 && c != u'"' && c != u'\\' && !schema::MessageText::needsEscape(c)) continue;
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
