// Damaged files: cut short, bytes flipped in the header, the catalog, a
// table definition and a property blob, page chains that loop, and random
// flips everywhere. Each must end in a JetError that names the file (and
// the page where there is one), never in a crash, a hang or a huge
// allocation.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/jet/JetError.h"
#include "platform/jet/JetFormat.h"
#include "tests/platform/jet/DamagedBytes.h"
#include "tests/platform/jet/JetFixtures.h"

using jet::JetError;
using jettest::DamagedBytes;
using mkmdb::JetVersion;

namespace {

const QString kName = QStringLiteral("damaged.mdb");

struct Outcome {
    bool failed = false;
    JetError::Kind kind = JetError::Kind::Damaged;
    QString text;
};

Outcome openAndWalk(const QByteArray& bytes) {
    try {
        auto db = jettest::openBytes(bytes, kName);
        jettest::walkAll(*db);
        return {};
    } catch (const JetError& e) {
        return {true, e.kind(), e.text()};
    }
}

class DamagedFileTest : public ::testing::TestWithParam<JetVersion> {
protected:
    static void SetUpTestSuite() {
        images_[0] = jettest::fixtureBytes(JetVersion::Jet3);
        images_[1] = jettest::fixtureBytes(JetVersion::Jet4);
    }
    const jet::JetFormat& format() const {
        return GetParam() == JetVersion::Jet3 ? jet::JetFormat::jet3() : jet::JetFormat::jet4();
    }
    DamagedBytes image() const {
        return DamagedBytes(images_[GetParam() == JetVersion::Jet3 ? 0 : 1], format().pageSize);
    }
    std::uint32_t tdefOf(const QString& table) const {
        auto db = jettest::openBytes(image().bytes(), kName);
        return jettest::entry(*db, table)->tdefPage();
    }
    // Expects a damaged-file error naming the file and, when given, the text.
    static void expectDamage(const Outcome& o, const QString& mention, const std::string& label) {
        ASSERT_TRUE(o.failed) << label << ": the damage went unnoticed";
        EXPECT_EQ(o.kind, JetError::Kind::Damaged) << label << ": " << o.text.toStdString();
        EXPECT_TRUE(o.text.contains(kName)) << label << ": " << o.text.toStdString();
        if (!mention.isEmpty()) {
            EXPECT_TRUE(o.text.contains(mention)) << label << ": " << o.text.toStdString();
        }
    }

    static QByteArray images_[2];
};

QByteArray DamagedFileTest::images_[2];

TEST_P(DamagedFileTest, TheUndamagedFixtureReads) {
    EXPECT_FALSE(openAndWalk(image().bytes()).failed);
}

TEST_P(DamagedFileTest, TruncatedAtAndInsideEveryKindOfPage) {
    struct Kind {
        const char* label;
        std::uint8_t type;
        bool longValues;
    };
    const Kind kinds[] = {{"table definition", jet::page::kTableDefinition, false},
                          {"data", jet::page::kData, false},
                          {"long value", jet::page::kData, true},
                          {"usage map", jet::page::kUsageMap, false}};
    for (const Kind& k : kinds) {
        const std::vector<std::uint32_t> pages = image().pagesOfKind(k.type, k.longValues);
        ASSERT_FALSE(pages.empty()) << k.label;
        const std::uint32_t last = pages.back();
        DamagedBytes atPage = image();
        expectDamage(openAndWalk(atPage.truncate(atPage.pageOffset(last)).bytes()),
                     QStringLiteral("page "), std::string("cut at ") + k.label);
        DamagedBytes inside = image();
        expectDamage(
            openAndWalk(inside.truncate(inside.pageOffset(last) + format().pageSize / 3).bytes()),
            QStringLiteral("truncated"), std::string("cut inside ") + k.label);
    }
    expectDamage(openAndWalk(image().truncate(format().pageSize * 2).bytes()),
                 QStringLiteral("page 2"), "cut before the catalog");
    // The page count is said in words that agree with it.
    expectDamage(openAndWalk(image().truncate(format().pageSize).bytes()),
                 QStringLiteral("the page lies outside the file, which has 1 page."),
                 "only the header page");
    expectDamage(openAndWalk(image().truncate(format().pageSize * 2).bytes()),
                 QStringLiteral("which has 2 pages."), "two pages");
    const Outcome tiny = openAndWalk(image().truncate(100).bytes());
    EXPECT_TRUE(tiny.failed);
    EXPECT_EQ(tiny.kind, JetError::Kind::UnknownFormat);
}

TEST_P(DamagedFileTest, FlippedHeaderBytes) {
    const Outcome name = openAndWalk(image().flip(jet::header::kEngineNameOffset).bytes());
    EXPECT_EQ(name.kind, JetError::Kind::UnknownFormat);
    EXPECT_EQ(name.text, QStringLiteral("Unrecognized database format '%1'.").arg(kName));
    DamagedBytes version = image();
    const Outcome v = openAndWalk(version.flip(jet::header::kVersionOffset, 0x08).bytes());
    EXPECT_EQ(v.kind, JetError::Kind::UnknownFormat);
    // A wrong page key turns every page into noise; the catalog is the first casualty.
    expectDamage(openAndWalk(image().flip(format().databaseKeyOffset, 0x01).bytes()),
                 QStringLiteral("page 2"), "database key");
}

// The fields that tell whether there is a password: damage to them must not
// pass for a password the user does not know.
TEST_P(DamagedFileTest, ImplausiblePasswordFieldsAreAHeaderDamage) {
    const std::uint32_t area = format().passwordOffset;
    struct Case {
        const char* label;
        std::uint32_t offset;
        std::uint8_t mask;
        bool jet4Only;
    };
    const Case cases[] = {
        {"control character in the password area", area, 0x01, false},
        {"delete character in the password area", area, 0x7F, false},
        // The top byte of the creation date: a huge day count, then a
        // negative one; either changes the mask, so the area decodes to text.
        {"creation date far beyond year 9999", format().creationDateOffset + 7, 0x3F, true},
        {"creation date before 1899", format().creationDateOffset + 7, 0x80, true},
    };
    // Jet 3 keeps code-page text: bytes that are no character in code page
    // 1252 were never typed. One of them in the first byte of an unprotected
    // file's area once passed for a password.
    if (GetParam() == JetVersion::Jet3) {
        for (const std::uint8_t undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
            expectDamage(openAndWalk(image().flip(area, undefined).bytes()),
                         QStringLiteral("no character in code page 1252"),
                         "undefined code-page byte " + std::to_string(undefined));
        }
    }
    for (const Case& c : cases) {
        if (c.jet4Only && GetParam() != JetVersion::Jet4) continue;
        expectDamage(openAndWalk(image().flip(c.offset, c.mask).bytes()),
                     QStringLiteral("page 0 (header)"), c.label);
    }
    // A plausible character is a password, and a wrong one.
    const Outcome letter = openAndWalk(image().flip(area, 0x41).bytes());
    EXPECT_EQ(letter.kind, JetError::Kind::WrongPassword) << letter.text.toStdString();
}

TEST_P(DamagedFileTest, FlippedCatalogDefinition) {
    const std::uint32_t base = image().pageOffset(jet::page::kCatalogTdef);
    DamagedBytes columns = image();
    expectDamage(openAndWalk(columns.put16(base + format().tdefColumnCountOffset, 0xFFFF).bytes()),
                 QStringLiteral("page 2"), "column count");
    DamagedBytes indexes = image();
    expectDamage(
        openAndWalk(indexes.put32(base + format().tdefRealIndexCountOffset, 0x00FFFFFF).bytes()),
        QStringLiteral("page 2"), "index count");
    DamagedBytes kind = image();
    expectDamage(openAndWalk(kind.flip(base, 0x07).bytes()),
                 QStringLiteral("not a table definition"), "page kind");
}

TEST_P(DamagedFileTest, FlippedTableDefinitionAndLoopingChain) {
    const std::uint32_t page = tdefOf(QStringLiteral("Customers"));
    const std::uint32_t base = image().pageOffset(page);
    const QString where = QStringLiteral("page %1").arg(page);
    DamagedBytes loop = image();
    expectDamage(openAndWalk(loop.put32(base + jet::page::kTdefNextPageOffset, page).bytes()),
                 QStringLiteral("loops back to page %1").arg(page), "self loop");
    DamagedBytes away = image();
    expectDamage(openAndWalk(away.put32(base + jet::page::kTdefNextPageOffset, 0x00FFFFFF).bytes()),
                 QStringLiteral("outside the file"), "next page beyond the end");
    DamagedBytes columns = image();
    expectDamage(openAndWalk(columns.put16(base + format().tdefColumnCountOffset, 4000).bytes()),
                 where, "column count");
    DamagedBytes owned = image();
    expectDamage(openAndWalk(owned.put32(base + format().tdefOwnedPagesOffset, 0x7FFFFF00).bytes()),
                 QStringLiteral("outside the file"), "usage map pointer");
}

TEST_P(DamagedFileTest, FlippedPropertyBlob) {
    const QByteArray signature =
        GetParam() == JetVersion::Jet3 ? QByteArray("KKD\0", 4) : QByteArray("MR2\0", 4);
    const std::vector<std::uint32_t> blobs = image().find(signature);
    ASSERT_FALSE(blobs.empty());
    DamagedBytes chunk = image();
    for (std::uint32_t at : blobs) chunk.put32(at + 4, 0x00FFFFF0);  // the first chunk's length
    expectDamage(openAndWalk(chunk.bytes()), QStringLiteral("properties of"), "chunk length");
}

TEST_P(DamagedFileTest, LoopingLongValueChain) {
    // Point the chain link of every long-value row back at its own row.
    DamagedBytes loop = image();
    const std::vector<std::uint32_t> lvalPages = image().pagesOfKind(jet::page::kData, true);
    int links = 0;
    for (std::uint32_t page : lvalPages) {
        const std::uint32_t base = loop.pageOffset(page);
        const std::uint32_t rows = loop.at(base + format().dataRowCountOffset) |
                                   (loop.at(base + format().dataRowCountOffset + 1) << 8);
        for (std::uint32_t r = 0; r < rows; ++r) {
            const std::uint32_t entry = base + format().dataRowTableOffset + 2 * r;
            const std::uint32_t start =
                (loop.at(entry) | (loop.at(entry + 1) << 8)) & jet::row::kOffsetMask;
            const std::uint32_t next = loop.get32(base + start);
            if (next != 0 &&
                std::find(lvalPages.begin(), lvalPages.end(), next >> 8) != lvalPages.end()) {
                loop.put32(base + start, (page << 8) | r);
                ++links;
            }
        }
    }
    ASSERT_GT(links, 0);
    expectDamage(openAndWalk(loop.bytes()), QStringLiteral("loops back"), "long value chain");
}

TEST_P(DamagedFileTest, RandomFlipsEndInAnErrorOrAReading) {
    std::mt19937 random(20241215);
    const DamagedBytes original = image();
    int failures = 0;
    for (std::uint32_t page = 0; page < original.pageCount(); ++page) {
        for (int k = 0; k < 8; ++k) {
            DamagedBytes d = original;
            const std::uint32_t offset = original.pageOffset(page) + random() % original.pageSize();
            d.flip(offset, static_cast<std::uint8_t>(1u << (random() % 8)));
            const Outcome o = openAndWalk(d.bytes());
            if (!o.failed) continue;
            ++failures;
            if (o.kind == JetError::Kind::Damaged || o.kind == JetError::Kind::UnknownFormat) {
                EXPECT_TRUE(o.text.contains(kName))
                    << "offset " << offset << ": " << o.text.toStdString();
            }
        }
    }
    EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, DamagedFileTest,
                         ::testing::Values(JetVersion::Jet3, JetVersion::Jet4),
                         [](const auto& info) {
                             return std::string(jettest::versionName(info.param));
                         });

}  // namespace
