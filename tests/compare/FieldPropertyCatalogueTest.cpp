#include <gtest/gtest.h>

#include "compare/core/FieldPropertyCatalogue.h"

namespace {

using compare::FieldPropertyCatalogue;

struct Entry {
    const char* name;
    const char* caption;
    bool flag;
};

TEST(FieldPropertyCatalogue, DefaultsInLineOrder) {
    const Entry expected[] = {
        {"Type", "Type", true},
        {"Size", "Size", true},
        {"Caption", "Caption", false},
        {"Description", "Description", false},
        {"Required", "Required", false},
        {"DefaultValue", "Default Value", false},
        {"AllowZeroLength", "Allow Zero Length", false},
        {"ValidationRule", "Validation Rule", false},
        {"ValidationText", "Validation Text", false},
        {"DisplayControl", "Display Control", false},
        {"RowSourceType", "RowSource Type", false},
        {"RowSource", "Row Source", false},
    };
    FieldPropertyCatalogue catalogue;
    // Defaults are written again over whatever the flags and texts were.
    catalogue[3].Show = true;
    catalogue[1].Compare = false;
    catalogue[12].Caption = QStringLiteral("x");
    catalogue.WriteDefaults();
    for (int i = 1; i <= FieldPropertyCatalogue::kCount; ++i) {
        SCOPED_TRACE(i);
        const Entry& e = expected[i - 1];
        EXPECT_EQ(catalogue[i].Name, QLatin1String(e.name));
        EXPECT_EQ(catalogue[i].Caption, QLatin1String(e.caption));
        EXPECT_EQ(catalogue[i].Show, e.flag);
        EXPECT_EQ(catalogue[i].Compare, e.flag);
    }
}

TEST(FieldPropertyCatalogue, IndexCountsFromOne) {
    FieldPropertyCatalogue catalogue;
    const FieldPropertyCatalogue& constant = catalogue;
    EXPECT_THROW(catalogue[0], std::out_of_range);
    EXPECT_THROW(constant[13], std::out_of_range);
    EXPECT_EQ(constant[12].Name, QLatin1String("RowSource"));
}

TEST(FieldPropertyCatalogue, DisplayControlNames) {
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"106", "Boolean"}, {"109", "TextBox"}, {"110", "ListBox"}, {"111", "ComboBox"},
        {"", ""},           {"107", ""},        {" 109", ""},       {"109 ", ""},
        {"0109", ""},       {"TextBox", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FieldPropertyCatalogue::DisplayControlName(QLatin1String(c.code)),
                  QLatin1String(c.name));
    }
}

}  // namespace
