// StringList::IndexOf against the plain reading of its contract: the first
// entry whose case-folded form equals the text's.
#include <gtest/gtest.h>

#include <QStringList>

#include "schema/StringList.h"

namespace {

int firstFolded(const QStringList& items, const QString& text) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].toCaseFolded() == text.toCaseFolded()) return static_cast<int>(i);
    }
    return -1;
}

// Names that differ only in case, in and out of ASCII: German sharp s and
// its capital, Greek final and capital sigma, the Kelvin sign, Deseret
// letters outside the BMP, a lone surrogate, the empty name.
const QStringList kNames = {
    QStringLiteral("Customers"),
    QStringLiteral("CUSTOMERS"),
    QStringLiteral("customers"),
    QStringLiteral("Orders"),
    QString::fromUtf8("\xc3\x84rger-Liste"),
    QString::fromUtf8("\xc3\xa4RGER-liste"),
    QString::fromUtf8("Stra\xc3\x9f"
                      "e"),
    QString::fromUtf8("STRA\xe1\xba\x9e"
                      "E"),
    QString::fromUtf8("\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82"),
    QString::fromUtf8("\xce\x9b\xce\x8c\xce\x93\xce\x9f\xce\xa3"),
    QString::fromUtf8("\xe2\x84\xaa"
                      "elvin"),
    QStringLiteral("kELVIN"),
    QString::fromUtf8("\xf0\x90\x90\x80"
                      "x"),
    QString::fromUtf8("\xf0\x90\x90\xa8"
                      "X"),
    QString(QChar(0xD800)) + QStringLiteral("a"),
    QString(),
    QStringLiteral("Field1"),
    QStringLiteral("field1 "),
};

TEST(StringListTest, IndexOfFindsTheFirstEntryEqualWhenFolded) {
    // Every name looked up in lists that hold every name, in two orders,
    // and that grow between the lookups.
    for (const bool reversed : {false, true}) {
        QStringList items = kNames;
        if (reversed) std::reverse(items.begin(), items.end());
        schema::StringList list;
        QStringList added;
        for (const QString& item : items) {
            list.Add(item);
            added << item;
            for (const QString& text :
                 kNames + QStringList{QStringLiteral("Nope"), QStringLiteral("ORDERS")}) {
                EXPECT_EQ(list.IndexOf(text), firstFolded(added, text))
                    << text.toStdString() << " in " << added.join('|').toStdString();
            }
        }
        list.Clear();
        EXPECT_EQ(list.IndexOf(QStringLiteral("Customers")), -1);
        list.Add(QStringLiteral("orders"));
        EXPECT_EQ(list.IndexOf(QStringLiteral("ORDERS")), 0);
    }
}

TEST(StringListTest, ManyEntriesAndCopies) {
    schema::StringList list;
    for (int i = 0; i < 5000; ++i) list.Add(QStringLiteral("Table %1").arg(i));
    EXPECT_EQ(list.IndexOf(QStringLiteral("table 4321")), 4321);
    const schema::StringList copy = list;
    list.Clear();
    EXPECT_EQ(copy.IndexOf(QStringLiteral("TABLE 0")), 0);
    EXPECT_EQ(copy.IndexOf(QStringLiteral("Table 5000")), -1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("Table 0")), -1);
}

}  // namespace
