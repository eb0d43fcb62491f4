// A collection finds a name at the first position whose name is the same
// without regard to case, however the names are asked for.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Ref.h"
#include "platform/dao/DaoCollection.h"

namespace {

struct PositionCase {
    const char* label;
    QStringList names;
    QStringList asked;
    std::vector<int> expected;  // -1: not found
};

TEST(DaoCollectionTest, FindsTheFirstNameEqualWithoutRegardToCase) {
    const std::vector<PositionCase> cases = {
        {"in order", {"ID", "Name", "Size"}, {"ID", "Name", "Size"}, {0, 1, 2}},
        {"in order, other case", {"ID", "Name", "Size"}, {"id", "NAME", "size"}, {0, 1, 2}},
        {"backwards and again", {"ID", "Name", "Size"}, {"Size", "Name", "ID", "ID"}, {2, 1, 0, 0}},
        {"skipping and missing", {"A", "B", "C", "D"}, {"A", "C", "D", "E", "A"}, {0, 2, 3, -1, 0}},
        // Names the same without regard to case, as a damaged or foreign
        // file may hold: the first always wins, asked in order or not.
        {"same names in order",
         {"ID", "Name", "id", "NAME", "x"},
         {"ID", "Name", "id", "NAME", "x"},
         {0, 1, 0, 1, 4}},
        {"same names from the end", {"a", "A", "b"}, {"b", "A", "a"}, {2, 0, 0}},
    };
    for (const PositionCase& c : cases) {
        std::vector<QString> names(c.names.begin(), c.names.end());
        auto collection = automation::makeObject<dao::DaoCollection>(
            std::move(names), [](std::size_t) { return automation::ObjectRef(); },
            QStringLiteral("Item not found in this collection."));
        for (qsizetype i = 0; i < c.asked.size(); ++i) {
            const int expected = c.expected[static_cast<std::size_t>(i)];
            if (expected < 0) {
                EXPECT_THROW(collection->position(c.asked[i]), automation::AutomationError)
                    << c.label << " " << c.asked[i].toStdString();
            } else {
                EXPECT_EQ(collection->position(c.asked[i]), static_cast<std::size_t>(expected))
                    << c.label << " " << c.asked[i].toStdString();
            }
        }
    }
}

}  // namespace
