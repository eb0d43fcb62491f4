// The macro layouts read from bytes: a grid of two rows, a table's data
// macros, a storage's directory; and the damage each reader names.
#include <gtest/gtest.h>

#include "platform/jet/DataMacroList.h"
#include "platform/jet/JetError.h"
#include "platform/jet/MacroGrid.h"
#include "platform/jet/StorageDirData.h"

namespace {

void u16(QByteArray& b, int v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}
void u32(QByteArray& b, std::uint32_t v) {
    u16(b, static_cast<int>(v & 0xFFFF));
    u16(b, static_cast<int>(v >> 16));
}
QByteArray utf16(const char* text, bool terminated) {
    QByteArray b;
    for (const char* p = text; *p; ++p) u16(b, *p);
    if (terminated) u16(b, 0);
    return b;
}

// A grid row: action, row number, the column texts (macro name, comment,
// condition) and arguments, as the Blob keeps them.
QByteArray gridRow(int action, int number, std::vector<const char*> columns,
                   std::vector<const char*> arguments) {
    QByteArray data;
    QByteArray b;
    u16(b, action);
    u16(b, number);
    const auto cell = [&](const char* text) {
        if (!text) {
            u16(b, 0xFFFF);
            return;
        }
        u16(b, static_cast<int>(data.size()));
        data += utf16(text, true);
    };
    columns.resize(4, nullptr);
    arguments.resize(10, nullptr);
    for (const char* c : columns) cell(c);
    for (const char* a : arguments) cell(a);
    u16(b, static_cast<int>(data.size()));
    return b + data;
}

QByteArray grid(const std::vector<QByteArray>& rows) {
    QByteArray b(0x20, '\xFF');
    b.replace(0, 4, QByteArray(4, '\0'));
    u16(b, 4);
    b += utf16("33", false);
    u16(b, 0);
    for (const QByteArray& r : rows) {
        b += r;
        u16(b, 0);
    }
    return b;
}

TEST(MacroFormat, GridRows) {
    const QByteArray bytes =
        grid({gridRow(23, 1, {"Go", "open it", "[X]=1"}, {"frmMain", "0", nullptr, nullptr, "-1"}),
              gridRow(0, 2, {nullptr, "_AXL:<x/>"}, {})});
    const auto rows = jet::MacroGrid::read(bytes, QStringLiteral("'t.accdb', macro 'M'"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].actionName.toStdString(), "OpenForm");
    EXPECT_EQ(rows[0].macroName.toStdString(), "Go");
    EXPECT_EQ(rows[0].comment.toStdString(), "open it");
    EXPECT_EQ(rows[0].condition.toStdString(), "[X]=1");
    EXPECT_EQ(rows[0].arguments.join(QLatin1Char('|')).toStdString(), "frmMain|0|||-1");
    EXPECT_EQ(rows[1].action, 0);
    EXPECT_EQ(rows[1].comment.toStdString(), "_AXL:<x/>");
}

TEST(MacroFormat, DamageIsNamed) {
    const QByteArray good = grid({gridRow(33, 1, {}, {"RunTests()"})});
    QByteArray cut = good.left(good.size() - 8);
    QByteArray shortRow = good.left(0x28 + 10);
    QByteArray outside = good;
    outside[0x28 + 12] = 0x40;  // the first argument's offset, past the row's texts
    const struct {
        const char* label;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"a row's texts run past the record", cut, "holds 22 bytes, past"},
        {"a row runs past the record", shortRow, "a grid row at offset 40 runs past"},
        {"a text outside its row", outside, "argument of a grid row"},
        {"no header", QByteArray(3, '\0'), "outside"},
    };
    for (const auto& c : cases) {
        try {
            jet::MacroGrid::read(c.bytes, QStringLiteral("'t.accdb', macro 'M'"));
            ADD_FAILURE() << c.label << ": read";
        } catch (const jet::JetError& e) {
            EXPECT_EQ(e.kind(), jet::JetError::Kind::Damaged) << c.label;
            const std::string text = e.text().toStdString();
            EXPECT_NE(text.find("Damaged database: 't.accdb', macro 'M': "), std::string::npos)
                << c.label << ": " << text;
            EXPECT_NE(text.find(c.says), std::string::npos) << c.label << ": " << text;
        }
    }
}

QByteArray dataMacros(const char* name, const char* xml, int claimedXml = -1) {
    QByteArray b("MR2", 4);
    const QByteArray n = utf16(name, false);
    u32(b, static_cast<std::uint32_t>(4 + 4 + n.size()));
    u16(b, 0x80);
    u16(b, static_cast<int>(n.size()));
    b += n;
    const QByteArray x = utf16(xml, false);
    QByteArray block;
    u32(block, static_cast<std::uint32_t>(28 + x.size()));
    block += QByteArray(20, '\0');
    u32(block, static_cast<std::uint32_t>(claimedXml < 0 ? x.size() : claimedXml));
    return b + block + x;
}

TEST(MacroFormat, DataMacros) {
    const auto all = jet::DataMacroList::read(dataMacros("AfterInsert", "<DataMacro/>"),
                                              QStringLiteral("'t.accdb', table 'T'"));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name.toStdString(), "AfterInsert");
    EXPECT_EQ(all[0].xml.toStdString(), "<DataMacro/>");
    EXPECT_TRUE(jet::DataMacroList::read(QByteArray("xyz"), QString()).empty());
    EXPECT_THROW(jet::DataMacroList::read(dataMacros("A", "<x/>", 400), QStringLiteral("here")),
                 jet::JetError);
}

TEST(MacroFormat, Directory) {
    QByteArray b;
    u32(b, 0);
    b.append('\x04');
    b.append(static_cast<char>(4 + 16));
    b += utf16("AutoExec", false);
    u32(b, 7);
    const auto entries = jet::StorageDirData::read(b, QStringLiteral("here"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name.toStdString(), "AutoExec");
    EXPECT_EQ(entries[0].storage.toStdString(), "7");
    EXPECT_THROW(jet::StorageDirData::read(b.left(b.size() - 2), QStringLiteral("here")),
                 jet::JetError);
}

}  // namespace
