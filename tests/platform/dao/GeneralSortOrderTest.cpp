#include <gtest/gtest.h>

#include "platform/dao/GeneralSortOrder.h"

namespace {

TEST(GeneralSortOrderTest, OrdersNamesAsAccessDoes) {
    struct Case {
        const char* a;
        const char* b;
        bool aFirst;
    };
    const Case cases[] = {
        {"apple", "Banana", true},  // letter case ignored
        {"Banana", "apple", false},
        {"\xc3\x84pfel", "Birne", true},  // an accented letter sorts with its base
        {"R\xc3\xa9sum\xc3\xa9", "resume2", true},
        {"Cook", "Co-op", true},    // hyphens ignored: "cook" < "coop"
        {"O'Neil", "Oman", false},  // apostrophes ignored: "oneil" > "oman"
        {"Ob", "O'c", true},
        {"ABC", "abc", false},  // same folded name: neither goes first
        {"abc", "ABC", false},
        {"Co-op", "Coop", true},  // primary tie: the folded names decide
        {"Coop", "Co-op", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dao::GeneralSortOrder::less(QString::fromUtf8(c.a), QString::fromUtf8(c.b)),
                  c.aFirst)
            << c.a << " / " << c.b;
    }
}

}  // namespace
