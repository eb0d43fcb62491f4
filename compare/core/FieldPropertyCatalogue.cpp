#include "compare/core/FieldPropertyCatalogue.h"

#include <QStringBuilder>
#include <stdexcept>
#include <string>

namespace compare {

namespace {

const QString kDisplayControl = QStringLiteral("DisplayControl");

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
    QString result;
    for (const DisplayControl& control : kDisplayControls) {
        if (code == QLatin1String(control.code)) result = QString::fromLatin1(control.name);
    }
    return result;
}

void FieldPropertyCatalogue::GetPropertyLines(schema::SchemaSource& db, const QString& tableName,
                                              const QString& fieldName,
                                              schema::StringList& lines) const {
    for (const TFieldProperty& entry : entries_) {
        if (!entry.Show) continue;
        QString value = db.GetFieldProperty(tableName, fieldName, entry.Name);
        if (entry.Name == kDisplayControl) value = DisplayControlName(value);
        lines.Add(entry.Caption % QStringLiteral(": ") % value);
    }
}

void FieldPropertyCatalogue::GetPropertyDiffs(schema::SchemaSource& dbA, schema::SchemaSource& dbB,
                                              const QString& tableName, const QString& fieldName,
                                              schema::StringList& diffs) const {
    for (const TFieldProperty& entry : entries_) {
        if (!entry.Compare) continue;
        // Both sides read this text before (for their structure trees) and
        // kept its fingerprint: equal fingerprints are equal texts, so
        // there is no line and nothing to read again.
        const schema::TextFingerprint known =
            dbA.KnownPropertyFingerprint(tableName, fieldName, entry.Name);
        if (known.known() &&
            known == dbB.KnownPropertyFingerprint(tableName, fieldName, entry.Name)) {
            continue;
        }
        QString a = dbA.GetFieldProperty(tableName, fieldName, entry.Name);
        QString b = dbB.GetFieldProperty(tableName, fieldName, entry.Name);
        if (entry.Name == kDisplayControl) {
            a = DisplayControlName(a);
            b = DisplayControlName(b);
        }
        if (a != b) {
            diffs.Add(entry.Caption % QStringLiteral(": ") % a % QStringLiteral(" [") % b %
                      QStringLiteral("]"));
        }
    }
}

}  // namespace compare
