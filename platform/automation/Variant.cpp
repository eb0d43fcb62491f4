#include "platform/automation/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/DispatchObject.h"

namespace automation {

namespace {

constexpr double kCurrencyScale = 10000.0;
// Day 0 of the automation date scale.
const QDate kDateEpoch(1899, 12, 30);

QLocale userLocale() {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString numberText(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return userLocale().toString(value, 'g', 15);
}

QString dateText(double days) {
    // Negative dates count the fraction away from day 0, as the OLE date
    // format does.
    double whole = std::trunc(days);
    double fraction = std::fabs(days - whole);
    QDate date = kDateEpoch.addDays(static_cast<qint64>(whole));
    int msecs = static_cast<int>(std::llround(fraction * 86400000.0));
    if (msecs >= 86400000) msecs = 86399999;
    QLocale locale = userLocale();
    QString text = locale.toString(date, QLocale::ShortFormat);
    if (msecs != 0) {
        text += QLatin1Char(' ') +
                locale.toString(QTime::fromMSecsSinceStartOfDay(msecs), QLocale::LongFormat);
    }
    return text;
}

}  // namespace

const QString& Variant::emptyText() {
    static const QString empty;
    return empty;
}

void Variant::addRef() const {
    if (object_) object_->addRef();
}

void Variant::releaseObject() const {
    if (object_) object_->release();
}

Variant Variant::null() {
    Variant v;
    v.kind_ = Kind::Null;
    return v;
}

Variant Variant::currency(std::int64_t tenThousandths) {
    Variant v;
    v.kind_ = Kind::Currency;
    v.int_ = tenThousandths;
    return v;
}

Variant Variant::date(double days) {
    Variant v;
    v.kind_ = Kind::Date;
    v.double_ = days;
    return v;
}

QString Variant::kindName(Kind kind) {
    switch (kind) {
        case Kind::Empty:
            return QStringLiteral("Empty");
        case Kind::Null:
            return QStringLiteral("Null");
        case Kind::Text:
            return QStringLiteral("OleStr");
        case Kind::Integer:
            return QStringLiteral("Int64");
        case Kind::Boolean:
            return QStringLiteral("Boolean");
        case Kind::Double:
            return QStringLiteral("Double");
        case Kind::Currency:
            return QStringLiteral("Currency");
        case Kind::Date:
            return QStringLiteral("Date");
        case Kind::Object:
            return QStringLiteral("Dispatch");
    }
    return QStringLiteral("Unknown");
}

void Variant::conversionFailure(const char* target) const {
    throw AutomationError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                              .arg(kindName(kind_), QString::fromLatin1(target)));
}

namespace {

// The texts of small integers, made once: field sizes, type codes and
// control numbers are converted by the hundred thousand.
constexpr std::int64_t kKeptIntegerTexts = 1024;

QString integerText(std::int64_t value) {
    if (value < 0 || value >= kKeptIntegerTexts) return QString::number(value);
    static const std::vector<QString> kept = [] {
        std::vector<QString> texts;
        texts.reserve(kKeptIntegerTexts);
        for (std::int64_t i = 0; i < kKeptIntegerTexts; ++i) texts.push_back(QString::number(i));
        return texts;
    }();
    return kept[static_cast<std::size_t>(value)];
}

}  // namespace

QString Variant::otherToText() const {
    switch (kind_) {
        case Kind::Empty:
            return QString();
        case Kind::Null:
            conversionFailure("OleStr");
        case Kind::Text:
            return text_;
        case Kind::Integer:
            return integerText(int_);
        case Kind::Boolean:
            return int_ ? QStringLiteral("True") : QStringLiteral("False");
        case Kind::Double:
            return numberText(double_);
        case Kind::Currency:
            return numberText(static_cast<double>(int_) / kCurrencyScale);
        case Kind::Date:
            return dateText(double_);
        case Kind::Object:
            conversionFailure("OleStr");
    }
    return QString();
}

std::int64_t Variant::otherToInt() const {
    switch (kind_) {
        case Kind::Empty:
            return 0;
        case Kind::Integer:
            return int_;
        case Kind::Boolean:
            return int_ ? -1 : 0;  // automation's True is all bits set
        case Kind::Double:
        case Kind::Date:
            if (!std::isfinite(double_) || std::fabs(double_) > 9.2e18) conversionFailure("Int64");
            return std::llround(double_);
        case Kind::Currency:
            return std::llround(static_cast<double>(int_) / kCurrencyScale);
        case Kind::Text: {
            bool ok = false;
            qint64 value = text_.trimmed().toLongLong(&ok);
            if (!ok) conversionFailure("Int64");
            return value;
        }
        case Kind::Null:
        case Kind::Object:
            conversionFailure("Int64");
    }
    return 0;
}

bool Variant::toBool() const {
    switch (kind_) {
        case Kind::Empty:
            return false;
        case Kind::Boolean:
        case Kind::Integer:
        case Kind::Currency:
            return int_ != 0;
        case Kind::Double:
        case Kind::Date:
            return double_ != 0.0;
        case Kind::Text: {
            QString t = text_.trimmed();
            if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
            if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
            return toInt() != 0;
        }
        case Kind::Null:
        case Kind::Object:
            conversionFailure("Boolean");
    }
    return false;
}

double Variant::toDouble() const {
    switch (kind_) {
        case Kind::Empty:
            return 0.0;
        case Kind::Integer:
            return static_cast<double>(int_);
        case Kind::Boolean:
            return int_ ? -1.0 : 0.0;
        case Kind::Double:
        case Kind::Date:
            return double_;
        case Kind::Currency:
            return static_cast<double>(int_) / kCurrencyScale;
        case Kind::Text: {
            bool ok = false;
            double value = userLocale().toDouble(text_.trimmed(), &ok);
            if (!ok) conversionFailure("Double");
            return value;
        }
        case Kind::Null:
        case Kind::Object:
            conversionFailure("Double");
    }
    return 0.0;
}

ObjectRef Variant::toObject() const {
    if (!isObject()) throw AutomationError(QStringLiteral("Invalid variant operation"));
    return ObjectRef(object_);
}

void Variant::emptyReference(const QString& member) {
    throw AutomationError(
        QStringLiteral("Invalid variant operation (member '%1' of an empty reference)")
            .arg(member));
}

// The variant holds its reference for the whole call: nothing the callee does
// can drop it, so no extra reference is taken per call.
Variant Variant::get(const QString& member) const {
    return target(member).get(member);
}

Variant Variant::get(const QString& member, const Variant& index) const {
    return target(member).getIndexed(member, index);
}

void Variant::put(const QString& member, const Variant& value) const {
    target(member).put(member, value);
}

Variant Variant::call(const QString& member, const std::vector<Variant>& args) const {
    return target(member).call(member, args);
}

}  // namespace automation
