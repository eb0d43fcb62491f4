// Byte-level checks of builder files, for what an independent reader does
// not show: the masked header, page encoding, where rows and long values go.
// Also the builder's answers to bad descriptions.

#include <gtest/gtest.h>

#include <QtEndian>
#include <cstring>

#include "tools/mkmdb/DatabaseWriter.h"
#include "tools/mkmdb/DescriptionReader.h"
#include "tools/mkmdb/JetWriterFormat.h"
#include "tools/mkmdb/Rc4.h"
#include "tools/mkmdb/TableGenerator.h"
#include "tools/mkmdb/ValueEncoder.h"
#include "tools/mkmdb/WriteError.h"

using namespace mkmdb;

namespace {

uint16_t u16(const QByteArray& b, int at) {
    return qFromLittleEndian<uint16_t>(b.constData() + at);
}
uint32_t u32(const QByteArray& b, int at) {
    return qFromLittleEndian<uint32_t>(b.constData() + at);
}

QByteArray unmaskedHeader(const QByteArray& file, const JetWriterFormat& f) {
    QByteArray page = file.left(f.pageSize);
    Rc4::apply(jet::kHeaderMaskKey, 4, page.data() + f.headerMaskOffset, f.headerMaskLength);
    return page;
}

QByteArray page(const QByteArray& file, const JetWriterFormat& f, int n) {
    return file.mid(n * f.pageSize, f.pageSize);
}

int pageCount(const QByteArray& file, const JetWriterFormat& f) {
    return int(file.size() / f.pageSize);
}

int countPages(const QByteArray& file, const JetWriterFormat& f, uint32_t owner) {
    int n = 0;
    for (int p = 1; p < pageCount(file, f); ++p) {
        const QByteArray pg = page(file, f, p);
        if (pg.at(0) == char(jet::kPageData) && u32(pg, f.dataOwnerOffset) == owner) ++n;
    }
    return n;
}

uint32_t lvalOwner() {
    uint32_t v;
    std::memcpy(&v, jet::kLongValueTag, 4);
    return qFromLittleEndian(v);
}

DatabaseDesc oneTable(JetVersion v, ColumnType type, const CellValue& value) {
    DatabaseDesc s;
    s.version = v;
    TableDesc t;
    t.name = QStringLiteral("T");
    t.columns = {ColumnDesc(QStringLiteral("C"), type)};
    t.rows = {{value}};
    s.tables = {t};
    return s;
}

class MkmdbFormat : public ::testing::TestWithParam<JetVersion> {
protected:
    const JetWriterFormat& f() const { return formatFor(GetParam()); }
};

TEST_P(MkmdbFormat, HeaderHoldsVersionCodePageSortOrderDateAndPassword) {
    DatabaseDesc s;
    s.version = GetParam();
    s.codePage = 1252;
    s.sortOrder = 1031;
    s.sortVersion = 1;
    s.password = QStringLiteral("Sesam");
    s.created = QDateTime(QDate(2022, 1, 7), QTime(16, 20, 28), QTimeZone::utc());
    const QByteArray file = buildDatabase(s);
    ASSERT_EQ(file.size() % f().pageSize, 0);
    EXPECT_EQ(file.mid(4, 15), QByteArray("Standard Jet DB"));
    EXPECT_EQ(uint8_t(file.at(0x14)), GetParam() == JetVersion::Jet3 ? 0 : 1);
    // The masked region always opens with the same bytes in engine files.
    EXPECT_EQ(file.mid(0x18, 8).toHex(), QByteArray("b56e03626009c255"));

    const QByteArray h = unmaskedHeader(file, f());
    EXPECT_EQ(u16(h, 0x3C), 1252);
    EXPECT_EQ(u32(h, 0x3E), 0u);
    if (GetParam() == JetVersion::Jet3) {
        EXPECT_EQ(u16(h, 0x3A), 1031);
        EXPECT_EQ(h.mid(0x42, 20), QByteArray("Sesam").leftJustified(20, '\0'));
    } else {
        EXPECT_EQ(u16(h, 0x6E), 1031);
        EXPECT_EQ(uint8_t(h.at(0x71)), 1);
        double created;
        std::memcpy(&created, h.constData() + 0x72, 8);
        EXPECT_DOUBLE_EQ(created, 44568.0 + (16 * 3600 + 20 * 60 + 28) / 86400.0);
        const uint32_t day = uint32_t(created);
        QByteArray pw = h.mid(0x42, 40);
        for (int i = 0; i < pw.size(); ++i) pw[i] = char(pw[i] ^ char(day >> (8 * (i % 4))));
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(pw.constData()), 5),
                  QStringLiteral("Sesam"));
        EXPECT_EQ(pw.mid(10), QByteArray(30, '\0'));
    }
}

TEST(MkmdbFormatJet4, NoPasswordLeavesTheBareDateMask) {
    DatabaseDesc s;
    const QByteArray h = unmaskedHeader(buildDatabase(s), kJet4Format);
    double created;
    std::memcpy(&created, h.constData() + 0x72, 8);
    QByteArray mask(4, '\0');
    qToLittleEndian(uint32_t(created), mask.data());
    EXPECT_EQ(h.mid(0x42, 40), mask.repeated(10));
}

TEST_P(MkmdbFormat, EncodedPagesDecodeToThePlainFile) {
    DatabaseDesc s = DescriptionReader::readFile(
        QStringLiteral(SKEMVAR_SOURCE_DIR "/tools/mkmdb/examples/features-%1.json")
            .arg(GetParam() == JetVersion::Jet3 ? "jet3" : "jet4"));
    s.encodingKey = 0;
    const QByteArray plain = buildDatabase(s);
    s.encodingKey = 0x1234ABCD;
    const QByteArray encoded = buildDatabase(s);
    ASSERT_EQ(plain.size(), encoded.size());
    EXPECT_EQ(u32(unmaskedHeader(encoded, f()), 0x3E), 0x1234ABCDu);
    EXPECT_NE(encoded.at(2 * f().pageSize), char(jet::kPageTableDef));
    for (int n = 1; n < pageCount(encoded, f()); ++n) {
        QByteArray p = page(encoded, f(), n);
        Rc4::applyWithKey32(0x1234ABCDu ^ uint32_t(n), p.data(), int(p.size()));
        ASSERT_EQ(p, page(plain, f(), n)) << "page " << n;
    }
}

TEST_P(MkmdbFormat, CatalogAndDefinitionsSpanSeveralPages) {
    GeneratorOptions o;
    o.tables = 300;
    o.fields = 2;
    o.properties = false;
    DatabaseDesc s;
    s.version = GetParam();
    s.tables = TableGenerator::tables(o);
    s.tables[0].columns.clear();
    for (int i = 0; i < 200; ++i)
        s.tables[0].columns.append(ColumnDesc(QStringLiteral("Column%1").arg(i), ColumnType::Long));
    const QByteArray file = buildDatabase(s);
    EXPECT_GE(countPages(file, f(), 2), 3);
    int continued = 0;
    for (int n = 2; n < pageCount(file, f()); ++n) {
        const QByteArray p = page(file, f(), n);
        if (p.at(0) == char(jet::kPageTableDef) && u32(p, f().tdefNextPageOffset) != 0) ++continued;
    }
    EXPECT_GE(continued, 1) << "a 200-column definition continues on another page";
}

TEST_P(MkmdbFormat, NamesAreStoredInTheVersionsEncoding) {
    DatabaseDesc s;
    s.version = GetParam();
    const QString name =
        GetParam() == JetVersion::Jet3 ? QStringLiteral("Straße") : QStringLiteral("Δelta");
    s.tables = {TableDesc{}, TableDesc{}};
    s.tables[0].name = QStringLiteral("Customers");
    s.tables[1].name = name;
    for (TableDesc& t : s.tables) t.columns = {ColumnDesc(QStringLiteral("C"), ColumnType::Long)};
    const QByteArray file = buildDatabase(s);
    if (GetParam() == JetVersion::Jet3) {
        EXPECT_TRUE(
            file.contains(QByteArray("Stra\xdf"
                                     "e")));
        EXPECT_TRUE(file.contains(QByteArray("Customers")));
    } else {
        // Compressed where every character fits one byte, UCS-2 otherwise.
        EXPECT_TRUE(
            file.contains(QByteArray("\xff\xfe"
                                     "Customers")));
        EXPECT_TRUE(file.contains(QByteArray::fromHex("940365006c0074006100")));
    }
}

TEST(MkmdbFormatJet3, TextUsesTheDatabaseCodePage) {
    DatabaseDesc s;
    s.version = JetVersion::Jet3;
    s.codePage = 1251;
    TableDesc t;
    t.name = QStringLiteral("Таблица");
    t.columns = {ColumnDesc(QStringLiteral("Поле"), ColumnType::Text)};
    t.rows = {{QStringLiteral("Привет")}};
    s.tables = {t};
    const QByteArray file = buildDatabase(s);
    EXPECT_EQ(u16(unmaskedHeader(file, kJet3Format), 0x3C), 1251);
    EXPECT_TRUE(file.contains(QByteArray("\xd2\xe0\xe1\xeb\xe8\xf6\xe0")));  // Таблица
    EXPECT_TRUE(file.contains(QByteArray("\xcf\xee\xeb\xe5")));              // Поле
    EXPECT_TRUE(file.contains(QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2")));      // Привет
}

// Long values: inline, one row on a long-value page, a chain over pages.
TEST_P(MkmdbFormat, LongValuesGoInlineToOneRowOrToAChain) {
    const int single = f().pageSize - f().dataRowTableOffset - 2 - 4;
    const struct {
        int bytes;
        int lvalPages;
    } cases[] = {{10, 0}, {64, 0}, {65, 1}, {single, 1}, {single + 1, 2}, {5 * single, 5}};
    // The catalog's own property blobs may need long-value pages too.
    const int base =
        countPages(buildDatabase(oneTable(GetParam(), ColumnType::OLE, {})), f(), lvalOwner());
    for (const auto& c : cases) {
        const DatabaseDesc s = oneTable(GetParam(), ColumnType::OLE, QByteArray(c.bytes, 'x'));
        EXPECT_EQ(countPages(buildDatabase(s), f(), lvalOwner()), base + c.lvalPages)
            << c.bytes << " bytes";
    }
}

TEST_P(MkmdbFormat, OverflowRowPointsToADeletedRowElsewhere) {
    DatabaseDesc s = oneTable(GetParam(), ColumnType::Long, int64_t(1));
    s.tables[0].rows.append(QList<CellValue>{int64_t(2)});
    s.tables[0].overflowRows = {1};
    const QByteArray file = buildDatabase(s);
    int found = 0;
    for (int n = 3; n < pageCount(file, f()); ++n) {
        const QByteArray p = page(file, f(), n);
        if (p.at(0) != char(jet::kPageData)) continue;
        for (int r = 0; r < u16(p, f().dataRowCountOffset); ++r) {
            const uint16_t entry = u16(p, f().dataRowTableOffset + 2 * r);
            if ((entry & 0xC000) != jet::kRowOverflow) continue;
            ++found;
            const uint32_t target = u32(p, entry & jet::kRowOffsetMask);
            const QByteArray t = page(file, f(), int(target >> 8));
            EXPECT_NE(int(target >> 8), n);
            EXPECT_EQ(u32(t, f().dataOwnerOffset), u32(p, f().dataOwnerOffset));
            EXPECT_EQ(u16(t, f().dataRowTableOffset + 2 * int(target & 0xFF)) & 0xC000,
                      jet::kRowDeleted);
        }
    }
    EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(Versions, MkmdbFormat,
                         ::testing::Values(JetVersion::Jet3, JetVersion::Jet4),
                         [](const auto& info) {
                             return info.param == JetVersion::Jet3 ? std::string("Jet3")
                                                                   : std::string("Jet4");
                         });

// A bad description is refused with a message that says where.
TEST(MkmdbErrors, BadDescriptionsAreRefusedWithTheirPlace) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"tables": [)", "not valid JSON"},
        {R"({"tabels": []})", "$.tabels: unknown key"},
        {R"({"format": "jet5"})", "expected jet3 or jet4"},
        {R"({"tables": [{"name": "T", "columns": [{"name": "C", "type": "Strange"}]}]})",
         "$.tables[0].columns[0].type: unknown type"},
        {R"({"tables": [{"name": "T", "columns": [{"name": "C"}], "rows": [[1, 2]]}]})",
         "rows[0]: 2 values for 1 columns"},
        {R"({"format": "jet3", "tables": [{"name": "T", "columns": [{"name": "C", "type": "Decimal"}]}]})",
         "table T, column C: Jet3 has no Decimal type"},
        {R"({"format": "jet3", "tables": [{"name": "Δ", "columns": [{"name": "C"}]}]})",
         "cannot be stored in code page 1252"},
        {R"({"tables": [{"name": "T", "columns": [{"name": "C", "size": 3}], "rows": [["abcd"]]}]})",
         "table T, row 1, column C: text longer than the column size"},
        {R"({"tables": [{"name": "T", "columns": [{"name": "C", "type": "Byte"}], "rows": [[256]]}]})",
         "table T, row 1, column C: 256 is out of range"},
        {R"({"tables": [{"name": "T", "columns": []}, {"name": "t", "columns": []}]})",
         "table \"t\" is defined twice"},
        {R"({"tables": [{"name": "T", "columns": [{"name": "C"}, {"name": "c"}]}]})",
         "duplicate column name"},
        {R"({"queries": [{"name": "Q", "type": "sideways"}]})", "unknown query type"},
        {R"({"password": "a password far too long for it"})", "password longer than"},
        {R"({"aceEncryption": "aes512-standard"})",
         "$.aceEncryption: expected one of none, agile, rc4-cryptoapi, rc4-cryptoapi-base, "
         "aes128-standard, aes192-standard, aes256-standard, aes128-compat-off"},
        {R"({"forms": [{"properties": []}]})", "$.forms[0].name: missing"},
        {R"({"reports": [{"name": "r", "sections": [{"name": "Detail"}]}]})",
         "$.reports[0].sections[0].type: missing"},
        {R"({"forms": [{"name": "f", "properties": [{"name": "Width", "integer": 1, "long": 2}]}]})",
         "$.forms[0].properties[0]: expected \"name\" and one value"},
        {R"({"forms": [{"name": "f", "properties": [{"name": "Width", "integer": 40000}]}]})",
         "$.forms[0].properties[0].integer: expected an integer from -32768 to 32767"},
        {R"({"forms": [{"name": "f", "sections": [{"type": 152, "controls": [{"type": 109, "nmae": "x"}]}]}]})",
         "$.forms[0].sections[0].controls[0].nmae: unknown key"},
        {R"({"forms": [{"name": "f", "properties": [{"name": "Colour", "text": "red"}]}]})",
         "Colour"},
    };
    for (const auto& c : cases) {
        try {
            buildDatabase(
                DescriptionReader::parse(QByteArray(c.json), QStringLiteral("case.json")));
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const WriteError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.message))) << e.text().toStdString();
        }
    }
}

}  // namespace
