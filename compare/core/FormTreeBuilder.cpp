#include "compare/core/FormTreeBuilder.h"

#include <QHash>

#include "compare/core/ModuleTreeBuilder.h"
#include "compare/core/ObjectTreeNodes.h"
#include "compare/core/SqlLineDiff.h"
#include "compare/core/TreeBuilder.h"
#include "schema/MacroText.h"
#include "schema/MacroTextError.h"

namespace compare {

namespace {

struct Group {
    schema::ObjectKind kind;
    const char* title;
    int image;
    const char* modulePrefix;  // of the design's module in the VBA project
};
const Group kGroups[] = {{schema::kObjectForms, "Forms", kImageForm, "Form_"},
                         {schema::kObjectReports, "Reports", kImageReport, "Report_"}};

// Binary values (pictures, printer settings) are shortened in the trees to
// their first bytes and their length.
constexpr qsizetype kShownHexDigits = 64;

QString shownValue(const QString& value) {
    if (value.size() <= kShownHexDigits + 2 || !value.startsWith(QLatin1String("0x"))) return value;
    return value.left(kShownHexDigits + 2) +
           QStringLiteral("... (%1 bytes)").arg((value.size() - 2) / 2);
}

QString propertyLine(const schema::SchemaFormProperty& p) {
    return p.name + QStringLiteral(": ") + shownValue(p.value);
}

// A property's node; an embedded macro's XML reads as its lines below it.
void addProperty(TreeStore& tree, NodeId parent, const schema::SchemaFormProperty& p) {
    if (p.value.startsWith(QLatin1String("<?xml")) && p.value.contains(QLatin1String("Macro"))) {
        try {
            const QStringList lines = schema::MacroText::fromXml(p.value);
            const NodeId head = ObjectTreeNodes::add(
                tree, parent, p.name + QStringLiteral(": (macro)"), kImagePropertyLine);
            ObjectTreeNodes::addLines(tree, head, lines, kImageCodeLine);
            return;
        } catch (const schema::MacroTextError&) {
        }
    }
    ObjectTreeNodes::add(tree, parent, propertyLine(p), kImagePropertyLine);
}

// One change as a line below its form or control; a query's SQL as its line
// diff below a heading.
void addChange(TreeStore& tree, NodeId parent, const ObjectChange& change, bool sourceSide) {
    const QString mine = shownValue(sourceSide ? change.source : change.target);
    const QString other = shownValue(sourceSide ? change.target : change.source);
    const QString what = change.property.isEmpty() ? change.what : change.property;
    if (what.endsWith(QLatin1String(" query"))) {
        const NodeId head =
            ObjectTreeNodes::add(tree, parent, what + QLatin1Char(':'), kImagePropertyLine);
        ObjectTreeNodes::addLines(tree, head, SqlLineDiff::unified(change.source, change.target),
                                  kImageSqlLine);
        return;
    }
    if (!change.lines.isEmpty()) {
        // An embedded macro: the line diff of its readable text.
        const NodeId head =
            ObjectTreeNodes::add(tree, parent, what + QLatin1Char(':'), kImagePropertyLine);
        ObjectTreeNodes::addLines(tree, head, change.lines, kImageCodeLine);
        return;
    }
    if (what == QLatin1String("failed")) {
        ObjectTreeNodes::add(tree, parent,
                             !mine.isEmpty()
                                 ? QStringLiteral("failed: ") + mine
                                 : QStringLiteral("failed in the other database: ") + other,
                             kImagePropertyLine);
        return;
    }
    if (!change.control.isEmpty() && change.property.isEmpty()) {
        // The control itself is on one side only.
        ObjectTreeNodes::add(tree, parent,
                             mine.isEmpty()
                                 ? QStringLiteral("not in this design [%1]").arg(other)
                                 : QStringLiteral("%1 [not in the other design]").arg(mine),
                             kImagePropertyLine);
        return;
    }
    ObjectTreeNodes::add(
        tree, parent,
        what + QStringLiteral(": ") + mine + QStringLiteral(" [") + other + QLatin1Char(']'),
        kImagePropertyLine);
}

}  // namespace

int FormTreeBuilder::imageOf(const QString& type) {
    static const QHash<QString, int> kImages = {
        {QStringLiteral("Section"), kImageSection},
        {QStringLiteral("FormHeader"), kImageSection},
        {QStringLiteral("FormFooter"), kImageSection},
        {QStringLiteral("PageHeader"), kImageSection},
        {QStringLiteral("PageFooter"), kImageSection},
        {QStringLiteral("BreakHeader"), kImageSection},
        {QStringLiteral("BreakFooter"), kImageSection},
        {QStringLiteral("BreakLevel"), kImageSection},
        {QStringLiteral("Label"), kImageLabel},
        {QStringLiteral("TextBox"), kImageTextBox},
        {QStringLiteral("CommandButton"), kImageButton},
        {QStringLiteral("ListBox"), kImageListControl},
        {QStringLiteral("ComboBox"), kImageListControl},
        {QStringLiteral("CheckBox"), kImageCheckControl},
        {QStringLiteral("OptionButton"), kImageCheckControl},
        {QStringLiteral("ToggleButton"), kImageCheckControl},
        {QStringLiteral("OptionGroup"), kImageCheckControl},
        {QStringLiteral("Image"), kImagePicture},
        {QStringLiteral("UnboundObjectFrame"), kImagePicture},
        {QStringLiteral("BoundObjectFrame"), kImagePicture},
        {QStringLiteral("Line"), kImageShape},
        {QStringLiteral("Rectangle"), kImageShape},
        {QStringLiteral("PageBreak"), kImageShape},
        {QStringLiteral("Tab"), kImageTabControl},
        {QStringLiteral("Page"), kImageTabControl},
        {QStringLiteral("Subform"), kImageSubform},
    };
    return kImages.value(type, kImageControl);
}

void FormTreeBuilder::ShowDifferences(const ObjectComparison& c, bool sourceSide, TreeStore& tree) {
    if (ObjectTreeNodes::root(tree) == kNoNode) return;
    for (const Group& g : kGroups) {
        NodeId group = kNoNode;
        ObjectTreeNodes::forSide(c, g.kind, sourceSide, [&](const ObjectDifference& d) {
            if (group == kNoNode) {
                group = ObjectTreeNodes::addGroup(tree, QString::fromLatin1(g.title));
            }
            const bool changed = d.presence == ObjectDifference::Presence::Changed;
            const NodeId node =
                ObjectTreeNodes::add(tree, group, changed && !sourceSide ? d.targetName : d.name,
                                     changed ? kImageChangedForm : g.image);
            // The form's module, when modules were compared and it differs.
            const QString module = QLatin1String(g.modulePrefix) + d.name;
            for (const ObjectDifference& m : c.differences) {
                if (m.kind == schema::kObjectModules && !m.project &&
                    m.name.compare(module, Qt::CaseInsensitive) == 0) {
                    ObjectTreeNodes::addDifference(tree, node, m, sourceSide,
                                                   ModuleTreeBuilder::imageOf(m.objectKind),
                                                   kImageChangedModule);
                }
            }
            if (!changed) return;
            QHash<QString, NodeId> controls;
            for (const ObjectChange& change : d.changes) {
                if (change.control.isEmpty()) {
                    addChange(tree, node, change, sourceSide);
                    continue;
                }
                NodeId at = controls.value(change.control, kNoNode);
                if (at == kNoNode) {
                    at = ObjectTreeNodes::add(tree, node, change.control, kImageChangedControl);
                    controls.insert(change.control, at);
                }
                addChange(tree, at, change, sourceSide);
            }
        });
    }
}

void FormTreeBuilder::ShowStructure(const schema::SchemaObjects& objects, schema::ObjectKinds kinds,
                                    TreeStore& tree) {
    if (ObjectTreeNodes::root(tree) == kNoNode) return;
    QHash<QString, const schema::SchemaModule*> modules;
    if (kinds & schema::kObjectModules) {
        for (const schema::SchemaModule& m : objects.modules) {
            modules.insert(m.name.toCaseFolded(), &m);
        }
    }
    for (const Group& g : kGroups) {
        if ((kinds & g.kind) == 0) continue;
        const auto& list = g.kind == schema::kObjectForms ? objects.forms : objects.reports;
        if (list.empty()) continue;
        const NodeId group = ObjectTreeNodes::addGroup(tree, QString::fromLatin1(g.title));
        for (const schema::SchemaForm& f : list) {
            const NodeId node = ObjectTreeNodes::add(tree, group, f.name, g.image);
            if (!f.failure.isEmpty()) {
                ObjectTreeNodes::add(tree, node, QStringLiteral("failed: ") + f.failure,
                                     kImagePropertyLine);
                continue;
            }
            if (!f.decoded) {
                ObjectTreeNodes::add(tree, node, QStringLiteral("design: compared as stored"),
                                     kImagePropertyLine);
                continue;
            }
            for (const schema::SchemaFormProperty& p : f.properties) addProperty(tree, node, p);
            // Sections under the form, controls under their section or the
            // control they sit in.
            QHash<QString, NodeId> placed;
            for (const schema::SchemaControl& c : f.controls) {
                NodeId parent = node;
                if (!c.parent.isEmpty()) {
                    parent = placed.value(c.parent, kNoNode);
                } else if (!c.section.isEmpty()) {
                    parent = placed.value(c.section, kNoNode);
                }
                if (parent == kNoNode) parent = node;
                const NodeId at = ObjectTreeNodes::add(tree, parent, c.name, imageOf(c.type));
                placed.insert(c.name, at);
                ObjectTreeNodes::add(tree, at, QStringLiteral("type: ") + c.type,
                                     kImagePropertyLine);
                for (const schema::SchemaFormProperty& p : c.properties) addProperty(tree, at, p);
            }
            const schema::SchemaModule* module =
                modules.value((QLatin1String(g.modulePrefix) + f.name).toCaseFolded(), nullptr);
            if (module) {
                const NodeId m = ObjectTreeNodes::add(tree, node, module->name,
                                                      ModuleTreeBuilder::imageOf(module->kind));
                if (!module->code.isEmpty()) {
                    ObjectTreeNodes::addLines(tree, m, module->code.split(QLatin1Char('\n')),
                                              kImageCodeLine);
                }
            }
        }
    }
}

}  // namespace compare
