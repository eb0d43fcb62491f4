// A module's source as the reader keeps it: the header attributes that
// restate the module dropped, every other line kept with "\r\n" between
// lines, whatever line ends the stored source has; Windows-1252 bytes read
// in the same pass give the same text as decoding them first.
#include <gtest/gtest.h>

#include "platform/vba/VbaProjectReader.h"

namespace {

using vba::VbaProjectReader;

// Windows-1252 decoded the long way, a character at a time.
QString decoded1252(const QByteArray& bytes) {
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b));
    }
    return out;
}

TEST(VbaSourceText, HeaderAttributesGoLineEndsBecomeCrLf) {
    const struct {
        const char* label;
        QByteArray source;
        QString expected;
    } cases[] = {
        {"the four header attributes, any case and spacing",
         "Attribute VB_Name = \"Module1\"\r\nattribute vb_base=\"0{X}\"\r\n"
         "Attribute VB_TemplateDerived = False\r\nATTRIBUTE VB_Customizable = False\r\n"
         "Option Explicit\r\n",
         QStringLiteral("Option Explicit")},
        {"other attributes stay, and the header ends at the first other line",
         "Attribute VB_Name = \"C\"\r\nAttribute VB_Exposed = False\r\nOption Explicit\r\n"
         "Attribute VB_Name = \"Again\"\r\n",
         QStringLiteral("Attribute VB_Exposed = False\r\nOption Explicit\r\n"
                        "Attribute VB_Name = \"Again\"")},
        {"lone CR and LF ends", "Sub A()\rx = 1\nEnd Sub\r\n",
         QStringLiteral("Sub A()\r\nx = 1\r\nEnd Sub")},
        {"every line end at the end goes, empty lines before stay", "\r\n\r\nSub A()\r\n\r\n\r\n",
         QStringLiteral("\r\n\r\nSub A()")},
        {"no line end at all", "Sub A()", QStringLiteral("Sub A()")},
        {"nothing", "", QString()},
        {"only header attributes", "Attribute VB_Name = \"M\"\r\n", QString()},
        {"Windows-1252 letters and marks", "s = \"\x80 \xe4\xf6\xfc \x93q\x94\" ' \x81\r\n",
         QString::fromUtf16(u"s = \"\u20ac \u00e4\u00f6\u00fc \u201cq\u201d\" ' \ufffd")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VbaProjectReader::normaliseWindows1252(c.source), c.expected) << c.label;
        EXPECT_EQ(VbaProjectReader::normalise(decoded1252(c.source)), c.expected) << c.label;
    }
}

// Many lone line ends make the text longer than the source: the room grows.
TEST(VbaSourceText, LoneLineEndsThroughoutAreAllKept) {
    QByteArray source;
    QString expected;
    for (int i = 0; i < 5000; ++i) {
        source += i < 2500 ? "\n" : "\r";  // never "\r" just before "\n"
        expected += QStringLiteral("\r\n");
    }
    source += "x";
    expected += QStringLiteral("x");
    EXPECT_EQ(VbaProjectReader::normaliseWindows1252(source), expected);
    EXPECT_EQ(VbaProjectReader::normalise(decoded1252(source)), expected);
}

// ASCII goes eight bytes at a time: lines of every length, with a letter
// outside ASCII and a line end at every place within a word of eight.
TEST(VbaSourceText, EveryPlaceOfALineEndOrAnAccentedLetterReadsTheSame) {
    QByteArray source;
    for (int length = 0; length < 40; ++length) {
        for (int accent = -1; accent < length; ++accent) {
            QByteArray line(length, 'a' + char(length % 26));
            if (accent >= 0) line[accent] = '\xe9';
            source += line + (length % 3 == 0 ? "\n" : length % 3 == 1 ? "\r\n" : "\r");
        }
    }
    const QString expected = VbaProjectReader::normalise(decoded1252(source));
    EXPECT_EQ(VbaProjectReader::normaliseWindows1252(source), expected);
    EXPECT_EQ(expected.count(u'\u00e9'), 780);
    EXPECT_FALSE(expected.contains(QLatin1String("\r\r")));
}

}  // namespace
