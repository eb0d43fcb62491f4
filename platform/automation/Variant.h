#pragma once

#include <QString>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/automation/Ref.h"

namespace automation {

class DispatchObject;
using ObjectRef = Ref<DispatchObject>;

// The value that crosses a late-bound call: text, integer, Boolean, other
// numbers, currency, date, object reference, empty or null.
class Variant {
public:
    enum class Kind : std::uint8_t {
        Empty,
        Null,
        Text,
        Integer,
        Boolean,
        Double,
        Currency,
        Date,
        Object
    };

    Variant() : int_(0) {}  // empty
    Variant(const QString& text) : kind_(Kind::Text), text_(text) {}
    Variant(QString&& text) : kind_(Kind::Text), text_(std::move(text)) {}
    Variant(const char* text) : kind_(Kind::Text), text_(QString::fromUtf8(text)) {}
    Variant(int value) : kind_(Kind::Integer), int_(value) {}
    Variant(std::int64_t value) : kind_(Kind::Integer), int_(value) {}
    Variant(bool value) : kind_(Kind::Boolean), int_(value ? 1 : 0) {}
    Variant(double value) : kind_(Kind::Double), double_(value) {}
    // Holds the reference; an empty one makes an object variant that
    // refers to nothing.
    Variant(ObjectRef object) : kind_(Kind::Object), object_(object.detach()) {}
    template <class T>
    requires(!std::is_same_v<T, DispatchObject>) Variant(Ref<T> object)
        : Variant(ObjectRef(std::move(object))) {}

    Variant(const Variant& other) : kind_(other.kind_) {
        if (kind_ == Kind::Text) {
            new (&text_) QString(other.text_);
        } else {
            int_ = other.int_;
            if (kind_ == Kind::Object) addRef();
        }
    }
    Variant(Variant&& other) noexcept : kind_(other.kind_) {
        if (kind_ == Kind::Text) {
            new (&text_) QString(std::move(other.text_));
        } else {
            int_ = other.int_;
            other.kind_ = Kind::Empty;
        }
    }
    Variant& operator=(const Variant& other) {
        if (this != &other) {
            Variant copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Variant& operator=(Variant&& other) noexcept {
        if (this != &other) {
            clear();
            kind_ = other.kind_;
            if (kind_ == Kind::Text) {
                new (&text_) QString(std::move(other.text_));
            } else {
                int_ = other.int_;
                other.kind_ = Kind::Empty;
            }
        }
        return *this;
    }
    ~Variant() { clear(); }

    static Variant null();
    // Currency is a count of ten-thousandths.
    static Variant currency(std::int64_t tenThousandths);
    // A date is days since 1899-12-30, the fraction being the time of day.
    static Variant date(double days);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isObject() const { return kind_ == Kind::Object && object_ != nullptr; }
    // The text a text variant holds, without a copy; empty for other kinds.
    const QString& text() const { return kind_ == Kind::Text ? text_ : emptyText(); }

    // The one conversion by which a value becomes text: empty gives "",
    // Booleans "True"/"False", numbers and dates the user's locale form,
    // null fails.
    QString toText() const { return kind_ == Kind::Text ? text_ : otherToText(); }
    std::int64_t toInt() const { return kind_ == Kind::Integer ? int_ : otherToInt(); }
    bool toBool() const;
    double toDouble() const;
    ObjectRef toObject() const;
    // The object an object variant holds, without taking a reference; null
    // for other kinds. For telling objects apart, not for keeping them.
    const DispatchObject* objectAddress() const { return isObject() ? object_ : nullptr; }

    // The name of the kind as conversion errors spell it ("Null", "OleStr").
    static QString kindName(Kind kind);

    // Late-bound access through an object reference. Through an empty
    // reference every one of them fails.
    Variant get(const QString& member) const;
    Variant get(const QString& member, const Variant& index) const;
    void put(const QString& member, const Variant& value) const;
    Variant call(const QString& member, const std::vector<Variant>& args = {}) const;

private:
    QString otherToText() const;
    [[noreturn]] void conversionFailure(const char* target) const;
    std::int64_t otherToInt() const;
    DispatchObject& target(const QString& member) const {
        if (!isObject()) emptyReference(member);
        return *object_;
    }
    [[noreturn]] static void emptyReference(const QString& member);
    static const QString& emptyText();
    void addRef() const;
    void releaseObject() const;
    void clear() noexcept {
        if (kind_ == Kind::Text) {
            text_.~QString();
        } else if (kind_ == Kind::Object) {
            releaseObject();
        }
        kind_ = Kind::Empty;
    }

    Kind kind_ = Kind::Empty;
    // Integer, Boolean and Currency use int_, Double and Date double_, an
    // object variant object_ (one counted reference, or none), a text
    // variant text_.
    union {
        std::int64_t int_;
        double double_;
        DispatchObject* object_;
        QString text_;
    };
};

}  // namespace automation
