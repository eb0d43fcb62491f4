/*
 * Pins down how a Variant converts to text and integers, forwards member access to the object it
 * holds, and shares that object between copies. Small DispatchObject subclasses act as servers:
 * one answers a single property, the other counts its live instances so that releases can be seen
 * from outside.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "platform/automation/AutomationError.h"
#include "platform/automation/DispatchObject.h"
#include "platform/automation/Variant.h"

using automation::AutomationError;
using automation::Variant;

namespace {

// The name only labels a failing case; the expected text is compared exactly, so the trailing
// blank in "Abc " must survive.
struct TextCase {
    const char* name;
    Variant value;
    QString expected;
};

class VariantText : public ::testing::TestWithParam<TextCase> {};

TEST_P(VariantText, ConvertsToText) {
    EXPECT_EQ(GetParam().value.toText(), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VariantText,
    ::testing::Values(
        TextCase{"empty", Variant(), ""}, TextCase{"text", Variant("Abc "), "Abc "},
        TextCase{"zero", Variant(0), "0"}, TextCase{"negative", Variant(-42), "-42"},
        TextCase{"int64", Variant(std::int64_t{9000000000}), "9000000000"},
        TextCase{"minus one", Variant(-1), "-1"}, TextCase{"small", Variant(109), "109"},
        TextCase{"1023", Variant(1023), "1023"}, TextCase{"1024", Variant(1024), "1024"},
        TextCase{"true", Variant(true), "True"}, TextCase{"false", Variant(false), "False"}));

TEST(VariantTextTest, NullFailsWithTheConversionText) {
    try {
        (void)Variant::null().toText();
        // Without this line the test would pass when the conversion returns normally, because the
        // check sits in the handler.
        FAIL() << "null converted";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.text(), "Could not convert variant of type (Null) into type (OleStr)");
    }
}

TEST(VariantTextTest, NumbersAndDatesFollowTheUserLocale) {
    // With the default locale set to C, a conversion that used it instead of the system locale
    // would show up wherever the two differ.
    QLocale::setDefault(QLocale::c());
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    EXPECT_EQ(Variant(2.5).toText(), locale.toString(2.5, 'g', 15));
    // Currency is given as an integer count of ten-thousandths: 12345 stands for 1.2345.
    EXPECT_EQ(Variant::currency(12345).toText(), locale.toString(1.2345, 'g', 15));
    // Day 2 of the date scale is 1900-01-01; a whole day shows no time.
    EXPECT_EQ(Variant::date(2.0).toText(),
              locale.toString(QDate(1900, 1, 1), QLocale::ShortFormat));
}

class Probe : public automation::DispatchObject {
public:
    Variant get(const QString& member) override {
        // Only "Name" is answered here; other members go to the base class, which throws.
        if (named(member, "Name")) return Variant("probe");
        return DispatchObject::get(member);
    }
};

TEST(VariantDispatchTest, MembersMatchWithoutCaseAndUnknownOnesFail) {
    Variant obj(automation::makeObject<Probe>());
    EXPECT_EQ(obj.get("name").toText(), "probe");
    EXPECT_EQ(obj.get("NAME").toText(), "probe");
    EXPECT_THROW(obj.get("Count"), AutomationError);
    EXPECT_THROW(obj.call("Open", {}), AutomationError);
    // Reading "Name" works, yet writing it fails: Probe overrides get alone, so put and call end
    // in the base class.
    EXPECT_THROW(obj.put("Name", Variant("x")), AutomationError);
}

TEST(VariantDispatchTest, EveryCallThroughAnEmptyReferenceFails) {
    Variant empty;
    EXPECT_THROW(empty.get("Name"), AutomationError);
    EXPECT_THROW(empty.get("TableDefs", Variant(0)), AutomationError);
    EXPECT_THROW(empty.put("ConnectionString", Variant("x")), AutomationError);
    EXPECT_THROW(empty.call("OpenDatabase", {Variant("a.mdb")}), AutomationError);
}

// Adds one to the caller's counter on construction and takes one off on destruction. The counter
// is held by reference, so it must outlive the object; the tests declare it outside the block that
// holds the variants.
class Counted : public automation::DispatchObject {
public:
    explicit Counted(int& alive) : alive_(alive) { ++alive_; }
    ~Counted() override { --alive_; }

private:
    int& alive_;
};

TEST(VariantDispatchTest, DroppingTheLastReferenceReleasesTheObject) {
    int alive = 0;
    {
        Variant held(automation::makeObject<Counted>(alive));
        Variant copy = held;
        Variant moved = std::move(copy);
        Variant assigned;
        assigned = held;
        // Overwriting held drops one reference. The move left copy empty, so moved and assigned
        // still share the object and the count stays at 1.
        held = Variant(3);
        EXPECT_EQ(alive, 1);
        EXPECT_TRUE(moved.isObject());
        EXPECT_FALSE(copy.isObject());
    }
    EXPECT_EQ(alive, 0);
}

TEST(VariantDispatchTest, AssignmentsBetweenKindsKeepTextsAndReferences) {
    int alive = 0;
    {
        const QString longText = QString(40, QLatin1Char('x'));
        Variant text(longText);
        Variant object(automation::makeObject<Counted>(alive));
        Variant copy = text;
        copy = object;  // an object over a text
        EXPECT_TRUE(copy.isObject());
        // Overwriting one kind with another must first let go of the old content properly. Here
        // object gives up its reference, but copy keeps the instance alive, so the count is still
        // 1.
        object = text;  // a text over an object, which copy still holds
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(object.toText(), longText);
        Variant moved = std::move(object);
        EXPECT_EQ(moved.text(), longText);
        copy = std::move(moved);
        EXPECT_EQ(alive, 0);  // the last reference went with the assignment
        EXPECT_EQ(copy.toText(), longText);
        const Variant& same = copy;
        // An assignment that freed its own text before copying from the source would lose it here.
        copy = same;  // assigning a variant to itself
        EXPECT_EQ(copy.toText(), longText);
        // Unlike toText, text does not convert: a number gives an empty string, not "7".
        EXPECT_TRUE(Variant(7).text().isEmpty());
    }
    EXPECT_EQ(alive, 0);
}

TEST(VariantIntTest, BooleanTrueIsAllBitsSet) {
    // The integer value of true is -1, not 1, although its text is "True".
    EXPECT_EQ(Variant(true).toInt(), -1);
    // Blanks around the digits are accepted, while text that is no number throws, as Null does.
    EXPECT_EQ(Variant(" 17 ").toInt(), 17);
    EXPECT_THROW((void)Variant("x").toInt(), AutomationError);
    EXPECT_THROW((void)Variant::null().toInt(), AutomationError);
}

}  // namespace
