// Fingerprints tell texts apart: equal texts give equal ones, and texts
// that differ in one unit, in length only, or across the eight-byte steps
// of the hash give different ones.
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "schema/TextFingerprint.h"

namespace {

TEST(TextFingerprintTest, EqualTextsMatchAndNearMissesDoNot) {
    QStringList texts = {QString(),
                         QStringLiteral("a"),
                         QStringLiteral("A"),
                         QStringLiteral("ab"),
                         QStringLiteral("ba"),
                         QStringLiteral("True"),
                         QStringLiteral("False"),
                         QStringLiteral("10"),
                         QStringLiteral("01"),
                         QString(QChar(0)),
                         QString(2, QChar(0)),
                         QStringLiteral("a") + QChar(0)};
    // Every length around the hash's steps, and each of them with one unit
    // changed at each place.
    const QString base = QStringLiteral("Validation Rule: Len([Name])>1 And Not IsNull([x])");
    for (qsizetype n = 0; n <= base.size(); ++n) {
        texts << base.left(n);
        for (qsizetype k = 0; k < n; ++k) {
            QString changed = base.left(n);
            changed[k] = QChar(changed[k].unicode() ^ 1);
            texts << changed;
        }
    }
    texts.removeDuplicates();
    QSet<QPair<quint64, quint64>> seen;
    for (const QString& t : texts) {
        const schema::TextFingerprint f = schema::TextFingerprint::of(t);
        EXPECT_TRUE(f.known()) << t.toStdString();
        EXPECT_EQ(f, schema::TextFingerprint::of(QString(t)));  // a copy of the text
        seen.insert({f.low, f.high});
    }
    EXPECT_EQ(seen.size(), texts.size());
}

TEST(TextFingerprintTest, NamedTextsAddUpToTheSetOfThem) {
    using schema::TextFingerprint;
    const TextFingerprint caption = TextFingerprint::of(u"Caption");
    const TextFingerprint description = TextFingerprint::of(u"Description");
    auto named = [](const TextFingerprint& name, const char16_t* text) {
        return TextFingerprint::ofNamed(name, QStringView(text));
    };
    // The order the texts come in does not matter.
    TextFingerprint one = named(caption, u"Name");
    one += named(description, u"The name");
    TextFingerprint other = named(description, u"The name");
    other += named(caption, u"Name");
    EXPECT_EQ(one, other);
    // Which name a text is under does, and so does every text.
    TextFingerprint swapped = named(caption, u"The name");
    swapped += named(description, u"Name");
    EXPECT_NE(one, swapped);
    TextFingerprint changed = named(caption, u"Name");
    changed += named(description, u"The Name");
    EXPECT_NE(one, changed);
    EXPECT_NE(named(caption, u""), named(description, u""));
    EXPECT_NE(named(caption, u"x"), TextFingerprint::of(u"x"));
}

}  // namespace
