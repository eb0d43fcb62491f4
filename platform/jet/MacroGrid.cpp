#include "platform/jet/MacroGrid.h"

#include "platform/jet/ByteView.h"
#include "platform/jet/MacroFormat.h"

namespace jet {

namespace {

// A text of a row: UTF-16 from `offset` of its data up to a zero or the
// data's end.
QString textAt(const ByteView& view, std::uint32_t dataStart, std::uint32_t dataLength,
               std::uint16_t offset, const char* what) {
    if (offset == macro::kNoText) return {};
    if (offset >= dataLength || (offset & 1u) != 0) {
        view.fail(QStringLiteral("the %1 of a grid row at offset %2 points at %3, outside the "
                                 "row's %4 bytes")
                      .arg(QString::fromLatin1(what))
                      .arg(dataStart)
                      .arg(offset)
                      .arg(dataLength));
    }
    QString out;
    for (std::uint32_t at = offset; at + 1 < dataLength; at += 2) {
        const std::uint16_t c = view.u16(dataStart + at);
        if (c == 0) break;
        out += QChar(c);
    }
    return out;
}

}  // namespace

std::vector<MacroGridEntry> MacroGrid::read(const QByteArray& bytes, const QString& where) {
    const ByteView view(bytes, where);
    std::vector<MacroGridEntry> rows;
    if (bytes.isEmpty()) return rows;
    std::uint32_t at = macro::kHeaderSize;
    const std::uint16_t headLength = view.u16(at);
    view.require(at + 2, headLength, "the grid's first record");
    at += 2 + headLength;
    while (at < view.size()) {
        at += 2;  // the zero that ends the record before
        if (at >= view.size()) break;
        if (view.size() - at < macro::kRowFixedSize) {
            view.fail(QStringLiteral("a grid row at offset %1 runs past the %2 bytes of its record")
                          .arg(at)
                          .arg(view.size()));
        }
        const std::uint16_t dataLength = view.u16(at + macro::kRowDataLengthOffset);
        const std::uint32_t dataStart = at + macro::kRowFixedSize;
        if (dataLength > view.size() - dataStart) {
            view.fail(QStringLiteral("a grid row at offset %1 holds %2 bytes, past the %3 bytes "
                                     "of its record")
                          .arg(at)
                          .arg(dataLength)
                          .arg(view.size()));
        }
        MacroGridEntry row;
        row.action = view.u16(at + macro::kRowActionOffset);
        if (row.action != 0) {
            row.actionName = actionName(row.action);
            if (row.actionName.isEmpty())
                row.actionName = QStringLiteral("Action%1").arg(row.action);
        }
        const auto column = [&](int index, const char* what) {
            return textAt(view, dataStart, dataLength,
                          view.u16(at + macro::kRowColumnsOffset + 2u * index), what);
        };
        row.macroName = column(macro::kMacroNameColumn, "macro name");
        row.comment = column(macro::kCommentColumn, "comment");
        row.condition = column(macro::kConditionColumn, "condition");
        int last = -1;
        QStringList args;
        for (int i = 0; i < macro::kRowArguments; ++i) {
            const std::uint16_t offset = view.u16(at + macro::kRowArgumentsOffset + 2u * i);
            args << textAt(view, dataStart, dataLength, offset, "argument");
            if (offset != macro::kNoText) last = i;
        }
        row.arguments = args.mid(0, last + 1);
        rows.push_back(std::move(row));
        at = dataStart + dataLength;
    }
    return rows;
}

QString MacroGrid::actionName(int number) {
    for (const auto& [n, name] : macro::kActions) {
        if (n == number)
            return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    }
    return {};
}

int MacroGrid::actionNumber(const QString& name) {
    for (const auto& [n, known] : macro::kActions) {
        if (name == QLatin1StringView(known.data(), static_cast<qsizetype>(known.size()))) return n;
    }
    if (name.startsWith(QLatin1String("Action"))) return name.mid(6).toInt();
    return 0;
}

}  // namespace jet
