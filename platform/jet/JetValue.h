#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace jet {

// One value read from the file: a column of a row or a stored property.
struct JetValue {
    enum class Kind { Null, Boolean, Integer, Double, Currency, Date, Text, Binary };

    Kind kind = Kind::Null;
    std::int64_t integer = 0;  // Boolean (0/1), Integer, Currency (ten-thousandths)
    double number = 0.0;       // Double, Date (days since 1899-12-30)
    QString text;
    QByteArray bytes;  // Binary

    bool isNull() const { return kind == Kind::Null; }

    static JetValue null() { return {}; }
    static JetValue boolean(bool v) { return make(Kind::Boolean, v ? 1 : 0, 0.0); }
    static JetValue integerValue(std::int64_t v) { return make(Kind::Integer, v, 0.0); }
    static JetValue doubleValue(double v) { return make(Kind::Double, 0, v); }
    static JetValue currency(std::int64_t v) { return make(Kind::Currency, v, 0.0); }
    static JetValue date(double v) { return make(Kind::Date, 0, v); }
    static JetValue textValue(QString v) {
        JetValue value;
        value.kind = Kind::Text;
        value.text = std::move(v);
        return value;
    }
    static JetValue binary(QByteArray v) {
        JetValue value;
        value.kind = Kind::Binary;
        value.bytes = std::move(v);
        return value;
    }

private:
    static JetValue make(Kind kind, std::int64_t i, double d) {
        JetValue value;
        value.kind = kind;
        value.integer = i;
        value.number = d;
        return value;
    }
};

}  // namespace jet
