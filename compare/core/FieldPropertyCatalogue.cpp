#include "compare/core/FieldPropertyCatalogue.h"

#include <QStringView>
#include <array>
#include <span>
#include <stdexcept>
#include <string>

namespace compare {

namespace {

const QString kDisplayControl = QStringLiteral("DisplayControl");
constexpr QStringView kColon = u": ";
constexpr QStringView kOpenBracket = u" [";
constexpr QStringView kCloseBracket = u"]";

struct Default {
    const char* name;
    const char* caption;
    bool flag;  // both Show and Compare
};

constexpr std::array<Default, FieldPropertyCatalogue::kCount> kDefaults = {{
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
}};

// The "DisplayControl" codes the catalogue knows, and the control each means.
struct DisplayControl {
    const char* code;
    const char* name;
};

constexpr std::array<DisplayControl, 4> kDisplayControls = {{
    {"106", "Boolean"},
    {"109", "TextBox"},
    {"110", "ListBox"},
    {"111", "ComboBox"},
}};

bool isDisplayControl(const QString& name) {
    return name.size() == kDisplayControl.size() && name == kDisplayControl;
}

std::size_t slot(int index) {
    if (index < 1 || index > FieldPropertyCatalogue::kCount) {
        throw std::out_of_range("Field property index out of bounds (" + std::to_string(index) +
                                ")");
    }
    return static_cast<std::size_t>(index - 1);
}

}  // namespace

FieldPropertyCatalogue::FieldPropertyCatalogue() {
    WriteDefaults();
}

void FieldPropertyCatalogue::WriteDefaults() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].Name = QString::fromLatin1(kDefaults[i].name);
        entries_[i].Caption = QString::fromLatin1(kDefaults[i].caption);
        entries_[i].Show = kDefaults[i].flag;
        entries_[i].Compare = kDefaults[i].flag;
    }
}

TFieldProperty& FieldPropertyCatalogue::operator[](int index) {
    return entries_[slot(index)];
}

const TFieldProperty& FieldPropertyCatalogue::operator[](int index) const {
    return entries_[slot(index)];
}

QString FieldPropertyCatalogue::DisplayControlName(const QString& code) {
    // Made once: the names are asked for once a field.
    static const std::array<QString, kDisplayControls.size()> names = [] {
        std::array<QString, kDisplayControls.size()> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = QString::fromLatin1(kDisplayControls[i].name);
        }
        return made;
    }();
    QString result;
    for (std::size_t i = 0; i < kDisplayControls.size(); ++i) {
        const QLatin1String known(kDisplayControls[i].code);
        if (code.size() == known.size() && code == known) result = names[i];
    }
    return result;
}

void FieldPropertyCatalogue::GetPropertyLines(schema::SchemaSource& db, const QString& tableName,
                                              const QString& fieldName,
                                              schema::StringList& lines) const {
    // The shown entries' texts are read in one go; the lines of those read
    // before a failure are appended before it passes on.
    std::array<const TFieldProperty*, kCount> shown{};
    std::array<const QString*, kCount> names{};
    std::size_t count = 0;
    for (const TFieldProperty& entry : entries_) {
        if (!entry.Show) continue;
        shown[count] = &entry;
        names[count++] = &entry.Name;
    }
    std::array<QString, kCount> texts;
    std::size_t read = 0;
    auto append = [&](std::size_t upTo) {
        for (std::size_t i = 0; i < upTo; ++i) {
            const TFieldProperty& entry = *shown[i];
            if (isDisplayControl(entry.Name)) texts[i] = DisplayControlName(texts[i]);
            lines.AddJoined(entry.Caption, kColon, texts[i]);
        }
    };
    try {
        db.GetFieldProperties(tableName, fieldName, {names.data(), count}, {texts.data(), count},
                              read);
    } catch (...) {
        append(read);
        throw;
    }
    append(count);
}

void FieldPropertyCatalogue::GetPropertyDiffs(schema::SchemaSource& dbA, schema::SchemaSource& dbB,
                                              const QString& tableName, const QString& fieldName,
                                              schema::StringList& diffs) const {
    // Both sides read these texts before (for their structure trees) and
    // kept a fingerprint of them: equal fingerprints are equal texts, so
    // there is no line and nothing to read again.
    std::array<const QString*, kCount> names{};
    std::size_t compared = 0;
    for (const TFieldProperty& entry : entries_) {
        if (entry.Compare) names[compared++] = &entry.Name;
    }
    const std::span<const QString* const> asked(names.data(), compared);
    const schema::TextFingerprint known =
        dbA.KnownPropertiesFingerprint(tableName, fieldName, asked);
    if (known.known() && known == dbB.KnownPropertiesFingerprint(tableName, fieldName, asked)) {
        return;
    }
    for (const TFieldProperty& entry : entries_) {
        if (!entry.Compare) continue;
        QString a = dbA.GetFieldProperty(tableName, fieldName, entry.Name);
        QString b = dbB.GetFieldProperty(tableName, fieldName, entry.Name);
        if (isDisplayControl(entry.Name)) {
            a = DisplayControlName(a);
            b = DisplayControlName(b);
        }
        if (a != b) {
            diffs.AddJoined(entry.Caption, kColon, a, kOpenBracket, b, kCloseBracket);
        }
    }
}

}  // namespace compare
