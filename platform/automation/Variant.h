#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace automation {

class DispatchObject;
using ObjectRef = std::shared_ptr<DispatchObject>;

// The value that crosses a late-bound call: text, integer, Boolean, other
// numbers, currency, date, object reference, empty or null.
class Variant {
public:
    enum class Kind { Empty, Null, Text, Integer, Boolean, Double, Currency, Date, Object };

    Variant() = default;  // empty
    Variant(const QString& text) : kind_(Kind::Text), text_(text) {}
    Variant(const char* text) : kind_(Kind::Text), text_(QString::fromUtf8(text)) {}
    Variant(int value) : kind_(Kind::Integer), int_(value) {}
    Variant(std::int64_t value) : kind_(Kind::Integer), int_(value) {}
    Variant(bool value) : kind_(Kind::Boolean), int_(value ? 1 : 0) {}
    Variant(double value) : kind_(Kind::Double), double_(value) {}
    Variant(ObjectRef object);

    static Variant null();
    // Currency is a count of ten-thousandths.
    static Variant currency(std::int64_t tenThousandths);
    // A date is days since 1899-12-30, the fraction being the time of day.
    static Variant date(double days);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isObject() const { return kind_ == Kind::Object && object_ != nullptr; }

    // The one conversion by which a value becomes text: empty gives "",
    // Booleans "True"/"False", numbers and dates the user's locale form,
    // null fails.
    QString toText() const;
    std::int64_t toInt() const;
    bool toBool() const;
    double toDouble() const;
    const ObjectRef& toObject() const;

    // The name of the kind as conversion errors spell it ("Null", "OleStr").
    static QString kindName(Kind kind);

    // Late-bound access through an object reference. Through an empty
    // reference every one of them fails.
    Variant get(const QString& member) const;
    Variant get(const QString& member, const Variant& index) const;
    void put(const QString& member, const Variant& value) const;
    Variant call(const QString& member, const std::vector<Variant>& args = {}) const;

private:
    [[noreturn]] void conversionFailure(const char* target) const;
    DispatchObject& target(const QString& member) const;

    Kind kind_ = Kind::Empty;
    QString text_;
    std::int64_t int_ = 0;
    double double_ = 0.0;
    ObjectRef object_;
};

}  // namespace automation
