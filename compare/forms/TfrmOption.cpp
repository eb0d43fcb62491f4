#include "compare/forms/TfrmOption.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/FormFonts.h"
#include "controls/TOrvPanel.h"

namespace compareforms {

namespace {

const QSize kClientSize(226, 440);
constexpr int kTitleHeight = 33;
constexpr int kButtonBarHeight = 41;
constexpr int kSubOptionIndent = 18;  // a box that belongs to the one above it

controls::TOrvPanel* formPanel(QWidget* parent, const char* name) {
    auto* panel = new controls::TOrvPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setColor(controls::clWindow);
    panel->setBorderStyle(controls::bsNone);
    panel->setFlat(true);
    panel->setGradiant(false);
    panel->setGroupBox(false);
    panel->setShowPicture(true);
    return panel;
}

QPushButton* formButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& rect) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

TfrmOption::TfrmOption(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("Option"));
    setFont(controls::FormFont(QStringLiteral("MS Sans Serif"), 8));
    resize(kClientSize);

    OrvPanel1 = formPanel(this, "OrvPanel1");
    OrvPanel1->setCaption(QStringLiteral("Field Properties to show and compare"));
    OrvPanel1->setAlignment(controls::taLeftJustify);
    OrvPanel1->setVerticalAlignment(controls::taVerticalCenter);
    OrvPanel1->setFixedHeight(kTitleHeight);

    lstPropOption = new QListWidget(this);
    lstPropOption->setObjectName(QStringLiteral("lstPropOption"));
    lstPropOption->setFrameShape(QFrame::NoFrame);
    lstPropOption->setUniformItemSizes(true);

    OrvPanel3 = formPanel(this, "OrvPanel3");
    OrvPanel3->setCaption(QStringLiteral("Also compare"));
    OrvPanel3->setAlignment(controls::taLeftJustify);
    OrvPanel3->setVerticalAlignment(controls::taVerticalCenter);
    OrvPanel3->setFixedHeight(kTitleHeight);
    auto box = [this](const char* name, const QString& caption) {
        auto* check = new QCheckBox(caption, this);
        check->setObjectName(QLatin1String(name));
        return check;
    };
    chkIndexes = box("chkIndexes", QStringLiteral("&Indexes and keys"));
    chkRelationships = box("chkRelationships", QStringLiteral("&Relationships"));
    chkLinks = box("chkLinks", QStringLiteral("&Linked tables"));
    chkQuerySql = box("chkQuerySql", QStringLiteral("&Query SQL"));
    chkVbaModules = box("chkVbaModules", QStringLiteral("&VBA modules and references"));
    chkExactCodeCase = box("chkExactCodeCase", QStringLiteral("E&xact letter case in code"));
    connect(chkVbaModules, &QCheckBox::toggled, chkExactCodeCase, &QWidget::setEnabled);
    chkMacros = box("chkMacros", QStringLiteral("&Macros"));
    chkForms = box("chkForms", QStringLiteral("&Forms and reports"));
    chkFormNoise = box("chkFormNoise", QStringLiteral("Properties re&written on every save"));
    connect(chkForms, &QCheckBox::toggled, chkFormNoise, &QWidget::setEnabled);

    OrvPanel2 = formPanel(this, "OrvPanel2");
    OrvPanel2->setFixedHeight(kButtonBarHeight);
    btOk = formButton(OrvPanel2, "btOk", QStringLiteral("&Ok"), QRect(61, 6, 75, 25));
    btCancel = formButton(OrvPanel2, "btCancel", QStringLiteral("&Cancel"), QRect(142, 6, 75, 25));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(OrvPanel1);
    layout->addWidget(lstPropOption, 1);
    layout->addWidget(OrvPanel3);
    auto* boxes = new QVBoxLayout;
    boxes->setContentsMargins(8, 4, 8, 4);
    for (QCheckBox* check : {chkIndexes, chkRelationships, chkLinks, chkQuerySql, chkVbaModules}) {
        boxes->addWidget(check);
    }
    auto* indented = new QHBoxLayout;
    indented->setContentsMargins(kSubOptionIndent, 0, 0, 0);
    indented->addWidget(chkExactCodeCase);
    boxes->addLayout(indented);
    boxes->addWidget(chkMacros);
    boxes->addWidget(chkForms);
    auto* noiseIndented = new QHBoxLayout;
    noiseIndented->setContentsMargins(18, 0, 0, 0);
    noiseIndented->addWidget(chkFormNoise);
    boxes->addLayout(noiseIndented);
    layout->addLayout(boxes);
    layout->addWidget(OrvPanel2);

    setTabOrder(lstPropOption, chkIndexes);
    setTabOrder(chkIndexes, chkRelationships);
    setTabOrder(chkRelationships, chkLinks);
    setTabOrder(chkLinks, chkQuerySql);
    setTabOrder(chkQuerySql, chkVbaModules);
    setTabOrder(chkVbaModules, chkExactCodeCase);
    setTabOrder(chkExactCodeCase, chkMacros);
    setTabOrder(chkMacros, chkForms);
    setTabOrder(chkForms, chkFormNoise);
    setTabOrder(chkFormNoise, btOk);
    setTabOrder(btOk, btCancel);

    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmOption::keyPressEvent(QKeyEvent* event) {
    // Neither button is the default or the cancel button: Enter and Esc do
    // nothing, Alt+O and Alt+C press them.
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

}  // namespace compareforms
