#include "platform/jet/FormProperties.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/jet/FormFormat.h"

namespace jet {

using namespace form_format;

namespace {

struct Named {
    std::uint16_t id;
    const char* name;
};

// Every id here was read from the given real files and checked against the
// text Access exported from them (SaveAsText): each stored value equals the
// exported one under this name, in the exported order. The ids the export
// leaves out (GUIDs, name maps, printer settings) are named by their place
// among the others and their content.
constexpr Named kNames[] = {
    {3, "AddColon"},
    {4, "SpecialEffect"},
    {7, "Picture"},
    {8, "BorderColor"},
    {9, "BorderStyle"},
    {10, "BorderWidth"},
    {11, "BorderLineStyle"},
    {12, "Bottom"},
    {17, "Caption"},
    {18, "ColumnWidths"},
    {19, "RecordSelectors"},
    {20, "Name"},
    {27, "ControlSource"},
    {28, "BackColor"},
    {29, "BackStyle"},
    {34, "FontName"},
    {35, "FontSize"},
    {36, "FontUnderline"},
    {37, "FontWeight"},
    {38, "Format"},
    {41, "GridX"},
    {42, "GridY"},
    {44, "Height"},
    {52, "LabelX"},
    {53, "LabelY"},
    {54, "Left"},
    {70, "ColumnCount"},
    {71, "DecimalPlaces"},
    {74, "EnterKeyBehavior"},
    {75, "KeepTogether"},
    {89, "SizeMode"},
    {90, "PopUp"},
    {91, "RowSource"},
    {92, "RowSourceTypeInt"},
    {93, "RowSourceType"},
    {126, "OnClick"},
    {127, "OnLoad"},
    {129, "Right"},
    {136, "TextAlign"},
    {141, "Top"},
    {143, "LayoutForPrint"},
    {147, "DefaultView"},
    {148, "Visible"},
    {150, "Width"},
    {152, "ScrollBars"},
    {156, "RecordSource"},
    {158, "ItemSuffix"},
    {159, "OverlapFlags"},
    {160, "DatasheetFontName"},
    {161, "DatasheetFontHeight"},
    {166, "ColumnWidth"},
    {175, "GroupHeader"},
    {189, "PrtMip"},
    {190, "PrtDevMode"},   // by its place among the others and its content
    {191, "PrtDevNames"},  // by its place among the others and its content
    {204, "ForeColor"},
    {221, "Cancel"},
    {243, "TextFontFamily"},
    {261, "TabIndex"},
    {266, "Tag"},
    {278, "AutoCenter"},
    {279, "NavigationButtons"},
    {282, "DateGrouping"},
    {283, "GrpKeepTogether"},
    {309, "PictureAlignment"},
    {314, "DividingLines"},
    {318, "DatasheetGridlinesBehavior"},
    {319, "DatasheetGridlinesColor"},
    {329, "OldBorderStyle"},
    {341, "PictureType"},
    {343, "HyperlinkAddress"},
    {358, "FELineBreak"},
    {364, "RecSrcDt"},
    {373, "AllowDesignChanges"},
    {376, "GUID"},     // by its place among the others and its content
    {377, "NameMap"},  // by its place among the others and its content
    {379, "IMESentenceMode"},
    {384, "LeftMargin"},
    {385, "TopMargin"},
    {388, "RightMargin"},
    {389, "BottomMargin"},
    {422, "AllowDatasheetView"},
    {423, "AllowPivotTableView"},
    {424, "AllowPivotChartView"},
    {446, "AsianLineBreak"},
    {452, "FilterOnLoad"},
    {454, "LeftPadding"},
    {455, "TopPadding"},
    {456, "RightPadding"},
    {457, "BottomPadding"},
    {461, "GridlineStyleBottom"},
    {462, "GridlineColor"},
    {475, "AutoHeight"},
    {476, "TextFormat"},
    {486, "ShowDatePicker"},
    {556, "AllowValueListEdits"},
    {559, "ShowPageMargins"},
    {560, "FitToPage"},
    {561, "DisplayOnSharePointSite"},
    {568, "InheritValueList"},
    {571, "AlternateBackColor"},
    {572, "DatasheetAlternateBackColor"},
    {574, "ImageData"},
    {582, "DatasheetGridlinesColor12"},
    {586, "LayoutCachedLeft"},
    {587, "LayoutCachedTop"},
    {588, "LayoutCachedWidth"},
    {589, "LayoutCachedHeight"},
    {592, "FitToScreen"},
    {593, "PictureCaptionArrangement"},
    {615, "ThemeFontIndex"},
    {616, "BackThemeColorIndex"},
    {617, "BackTint"},
    {618, "BackShade"},
    {619, "BorderThemeColorIndex"},
    {620, "BorderTint"},
    {621, "BorderShade"},
    {622, "ForeThemeColorIndex"},
    {623, "ForeTint"},
    {624, "ForeShade"},
    {625, "GridlineThemeColorIndex"},
    {627, "GridlineShade"},
    {628, "AlternateBackThemeColorIndex"},
    {630, "AlternateBackShade"},
    {648, "UseTheme"},
    {649, "Shape"},
    {652, "HoverColor"},
    {653, "HoverThemeColorIndex"},
    {654, "HoverTint"},
    {656, "PressedColor"},
    {657, "PressedThemeColorIndex"},
    {659, "PressedShade"},
    {660, "HoverForeColor"},
    {661, "HoverForeThemeColorIndex"},
    {662, "HoverForeTint"},
    {664, "PressedForeColor"},
    {665, "PressedForeThemeColorIndex"},
    {666, "PressedForeTint"},
    {678, "PrtDevModeW"},   // by its place among the others and its content
    {679, "PrtDevNamesW"},  // by its place among the others and its content
    {692, "Gradient"},
    {699, "WebImagePaddingTop"},
    {700, "WebImagePaddingLeft"},
    {701, "WebImagePaddingRight"},
    {702, "WebImagePaddingBottom"},
    {703, "DatasheetBackThemeColorIndex"},
    {736, "Overlaps"},
};

constexpr Named kTypes[] = {
    {100, "Label"},
    {101, "Rectangle"},
    {102, "Line"},
    {103, "Image"},
    {104, "CommandButton"},
    {105, "OptionButton"},
    {106, "CheckBox"},
    {107, "OptionGroup"},
    {108, "BoundObjectFrame"},
    {109, "TextBox"},
    {110, "ListBox"},
    {111, "ComboBox"},
    {112, "Subform"},
    {114, "UnboundObjectFrame"},
    {118, "PageBreak"},
    {119, "CustomControl"},
    {122, "ToggleButton"},
    {123, "Tab"},
    {124, "Page"},
    {126, "Attachment"},
    {127, "EmptyCell"},
    {150, "Form"},
    {151, "Report"},
    {152, "Section"},
    {153, "FormHeader"},
    {154, "FormFooter"},
    {155, "PageHeader"},
    {156, "PageFooter"},
    {157, "BreakHeader"},
    {158, "BreakFooter"},
    {159, "BreakLevel"},
};

constexpr bool byId(const Named& a, const Named& b) {
    return a.id < b.id;
}
static_assert(std::is_sorted(std::begin(kNames), std::end(kNames), byId));
static_assert(std::is_sorted(std::begin(kTypes), std::end(kTypes), byId));

const char* find(const Named* begin, const Named* end, std::uint16_t id) {
    const Named* at =
        std::lower_bound(begin, end, id, [](const Named& n, std::uint16_t v) { return n.id < v; });
    return at != end && at->id == id ? at->name : nullptr;
}

QString hex(const QByteArray& bytes) {
    return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex());
}

template <typename T>
T little(const QByteArray& bytes) {
    T value;
    std::memcpy(&value, bytes.constData(), sizeof value);
    return qFromLittleEndian(value);
}

}  // namespace

QString FormProperties::name(std::uint16_t id) {
    const char* n = find(std::begin(kNames), std::end(kNames), id);
    return n ? QString::fromLatin1(n) : QString();
}

int FormProperties::namedCount() {
    return static_cast<int>(std::size(kNames));
}

QString FormProperties::typeName(std::uint16_t type) {
    const char* n = find(std::begin(kTypes), std::end(kTypes), type);
    return n ? QString::fromLatin1(n) : QString();
}

bool FormProperties::isSection(std::uint16_t type) {
    return type >= kTypeFirstSection && type <= kTypeLastSection;
}

QString FormProperties::valueText(const FormRecord& r) {
    const QByteArray& v = r.value;
    switch (r.type) {
        case kYesNo:
            if (v.isEmpty()) return QStringLiteral("NotDefault");
            if (v.size() == 1) return QString::number(static_cast<std::uint8_t>(v[0]));
            if (v.size() == 4) return QString::number(little<std::int32_t>(v));
            break;
        case kByte:
            if (v.size() == 1) return QString::number(static_cast<std::uint8_t>(v[0]));
            break;
        case kInteger:
        case kLong:
            if (v.size() == 2) return QString::number(little<std::int16_t>(v));
            if (v.size() == 4) return QString::number(little<std::int32_t>(v));
            break;
        case kSingle:
            if (v.size() == 4) {
                const std::uint32_t bits = little<std::uint32_t>(v);
                float f;
                std::memcpy(&f, &bits, sizeof f);
                QString text = QString::number(static_cast<double>(f), 'g', 7);
                if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
                    !text.contains(QLatin1Char('n'))) {
                    text += QLatin1String(".0");
                }
                return text;
            }
            break;
        case kText:
        case kMemo:
            return FormBlob::utf16(v.constData(), static_cast<std::uint32_t>(v.size()));
        case kBinary: {
            // An embedded macro keeps its XML as UTF-16 bytes: shown as text.
            const QString text =
                FormBlob::utf16(v.constData(), static_cast<std::uint32_t>(v.size()));
            if (text.startsWith(QLatin1String("<?xml")) || text.startsWith(QChar(0xFEFF))) {
                return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
            }
            break;
        }
        default:
            break;
    }
    return hex(v);
}

}  // namespace jet
