#include "compare/core/FormComparer.h"

#include "compare/core/NameMatch.h"
#include "compare/core/ObjectPairing.h"
#include "compare/core/SqlLineDiff.h"
#include "schema/MacroText.h"
#include "schema/MacroTextError.h"

namespace compare {

using schema::SchemaControl;
using schema::SchemaForm;
using schema::SchemaFormProperty;

namespace {

// An embedded macro: a property holding a macro's XML.
bool isMacroXml(const QString& value) {
    return value.startsWith(QLatin1String("<?xml")) && value.contains(QLatin1String("Macro"));
}

// The readable lines of an embedded macro, or its text when it does not
// parse (the difference then shows the XML's lines).
QString macroText(const QString& xml) {
    if (xml.isEmpty()) return QString();
    try {
        return schema::MacroText::fromXml(xml).join(QLatin1Char('\n'));
    } catch (const schema::MacroTextError&) {
        return xml;
    }
}

// Where a control sits, as a change shows it: "TextBox in Detail",
// "Label in Detail, in txtName".
QString placeOf(const SchemaControl& c) {
    QString text = c.type;
    if (!c.section.isEmpty()) text += QStringLiteral(" in ") + c.section;
    if (!c.parent.isEmpty()) text += QStringLiteral(", in ") + c.parent;
    return text;
}

// Pairs two lists by name as matchByName does; lists whose names stand in
// the same order (most of them: Access writes a design's properties in one
// order) are paired without a hash.
template <typename T, typename Visit>
void pairByName(const std::vector<T>& source, const std::vector<T>& target, Visit visit) {
    bool same = source.size() == target.size();
    for (std::size_t i = 0; same && i < source.size(); ++i) same = source[i].name == target[i].name;
    if (same) {
        for (std::size_t i = 0; i < source.size(); ++i) visit(&source[i], &target[i]);
        return;
    }
    matchByName(
        source, target, [](const T& x) -> const QString& { return x.name; }, visit);
}

void compareProperties(const std::vector<SchemaFormProperty>& source,
                       const std::vector<SchemaFormProperty>& target, const QString& control,
                       bool own, FormNoise noise, ObjectDifference& d) {
    pairByName(source, target, [&](const SchemaFormProperty* x, const SchemaFormProperty* y) {
        const QString& name = x ? x->name : y->name;
        if (noise == FormNoise::Hide && isNoiseProperty(name, own)) return;
        const QString a = x ? x->value : QString();
        const QString b = y ? y->value : QString();
        if (x && y && a == b) return;
        ObjectChange change{control.isEmpty() ? name : control + QLatin1Char('.') + name, a, b};
        change.control = control;
        change.property = name;
        if (isMacroXml(a) || isMacroXml(b)) {
            // Compared as the macro's readable lines: equal lines, no change.
            const QString ta = macroText(a);
            const QString tb = macroText(b);
            if (x && y && ta == tb) return;
            change.lines = SqlLineDiff::unified(ta, tb);
        }
        d.changes.push_back(std::move(change));
    });
}

// `prefix` sets the default controls apart ("default Label"); a report's
// grouping levels ("BreakLevel 1") go without it.
void compareControls(const std::vector<SchemaControl>& source,
                     const std::vector<SchemaControl>& target, const QString& prefix,
                     FormNoise noise, ObjectDifference& d) {
    pairByName(source, target, [&](const SchemaControl* x, const SchemaControl* y) {
        // A report's grouping levels sit among the defaults but are none.
        const bool level = (x ? x->type : y->type) == QLatin1String("BreakLevel");
        const QString name = (level ? QString() : prefix) + (x ? x->name : y->name);
        if (!x || !y) {
            ObjectChange change{name, x ? placeOf(*x) : QString(), y ? placeOf(*y) : QString()};
            change.control = name;
            d.changes.push_back(std::move(change));
            return;
        }
        auto add = [&](const QString& what, const QString& a, const QString& b) {
            if (a == b) return;
            ObjectChange change{name + QLatin1Char(' ') + what, a, b};
            change.control = name;
            change.property = what;
            d.changes.push_back(std::move(change));
        };
        add(QStringLiteral("type"), x->type, y->type);
        add(QStringLiteral("section"), x->section, y->section);
        add(QStringLiteral("parent"), x->parent, y->parent);
        compareProperties(x->properties, y->properties, name, false, noise, d);
    });
}

}  // namespace

void FormComparer::compare(const schema::SchemaObjects& source, const schema::SchemaObjects& target,
                           schema::ObjectKind kind, FormNoise noise,
                           std::vector<ObjectDifference>& out) {
    const bool forms = kind == schema::kObjectForms;
    matchDifferences(
        kind, forms ? source.forms : source.reports, forms ? target.forms : target.reports,
        [](const SchemaForm& f) -> const QString& { return f.name; },
        [&](const SchemaForm& x, const SchemaForm& y, ObjectDifference& d) {
            if (!x.failure.isEmpty() || !y.failure.isEmpty()) {
                d.changes.push_back({QStringLiteral("failed"), x.failure, y.failure});
            } else if (!x.decoded || !y.decoded) {
                // Access 97: the stored bytes are all that is compared.
                d.compareText(QStringLiteral("design"),
                              x.decoded ? QStringLiteral("decoded") : x.fingerprint,
                              y.decoded ? QStringLiteral("decoded") : y.fingerprint);
            } else {
                compareProperties(x.properties, y.properties, QString(), true, noise, d);
                compareControls(x.defaults, y.defaults, QStringLiteral("default "), noise, d);
                compareControls(x.controls, y.controls, QString(), noise, d);
            }
        },
        out);
}

}  // namespace compare
