#include "compare/forms/TfrmDBDiff.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "compare/core/CompareRun.h"
#include "compare/core/TreeBuilder.h"
#include "compare/forms/AnchorLayout.h"
#include "compare/forms/EscapedErrorReport.h"
#include "compare/forms/StoreTreeView.h"
#include "compare/forms/TfrmOption.h"
#include "compare/forms/TreeStoreModel.h"
#include "connect/TfrmDbConnect.h"
#include "controls/FormFonts.h"
#include "controls/TOrvLabel.h"
#include "controls/TOrvPanel.h"
#include "msg/uMsgBox.h"

namespace compareforms {

namespace {

const QSize kClientSize(720, 549);
const QSize kTopBarDesign(720, 37);
constexpr int kUpperPaneHeight = 249;
constexpr int kSideWidth = 360;
constexpr int kSideSplitterWidth = 3;
constexpr int kPaneSplitterHeight = 5;
constexpr int kStatusBarHeight = 19;
// A database header: 64 high with a sunken one-line border of 2 pixels a side.
constexpr int kHeaderHeight = 64;
constexpr int kSunkenBorder = 2;
const QSize kHeaderDesign(kSideWidth - 2 * kSunkenBorder, kHeaderHeight - 2 * kSunkenBorder);
constexpr int kSourceDiffHeaderHeight = 24;
constexpr int kTargetDiffHeaderHeight = 23;
constexpr int kLoweredBevel = 1;
constexpr int kPanelBorder = 1;

const QString kSourceMissing = QStringLiteral("Source database file dose not exists.");
const QString kTargetMissing = QStringLiteral("Target database file dose not exists.");

controls::TOrvPanel* orvPanel(QWidget* parent, const char* name, controls::TBorderStyle border) {
    auto* panel = new controls::TOrvPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setBorderStyle(border);
    panel->setFlat(true);
    panel->setGradiant(false);
    panel->setGroupBox(false);
    panel->setShowPicture(true);
    return panel;
}

QFrame* plainPanel(QWidget* parent, const char* name, bool singleBorder) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    if (singleBorder) {
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        panel->setLineWidth(kSunkenBorder);
    } else {
        panel->setFrameStyle(QFrame::NoFrame);
    }
    return panel;
}

QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption,
                           const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

QVBoxLayout* stack(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QSplitter* sideSplitter(QWidget* parent, const char* name, QWidget* left, QWidget* right) {
    auto* splitter = new QSplitter(Qt::Horizontal, parent);
    splitter->setObjectName(QLatin1String(name));
    splitter->setHandleWidth(kSideSplitterWidth);
    splitter->setOpaqueResize(true);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kSideWidth, kClientSize.width() - kSideWidth - kSideSplitterWidth});
    return splitter;
}

QLabel* captionPanel(QWidget* parent, const char* name, const QString& caption, int height) {
    auto* header = new QLabel(caption, parent);
    header->setObjectName(QLatin1String(name));
    header->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    header->setAlignment(Qt::AlignCenter);
    header->setFixedHeight(height);
    return header;
}

}  // namespace

TfrmDBDiff::TfrmDBDiff(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDBDiff"));
    setWindowTitle(QStringLiteral("Skemvar"));
    setFont(controls::FormFont(QStringLiteral("Tahoma"), 8));
    setLayoutDirection(Qt::LeftToRight);
    resize(kClientSize);

    createTopBar();
    createUpperPane();
    createLowerPane();

    Splitter3 = new QSplitter(Qt::Vertical, this);
    Splitter3->setObjectName(QStringLiteral("Splitter3"));
    Splitter3->setHandleWidth(kPaneSplitterHeight);
    Splitter3->addWidget(Panel2);
    Splitter3->addWidget(Panel3);
    Splitter3->setStretchFactor(0, 0);
    Splitter3->setStretchFactor(1, 1);
    Splitter3->setSizes({kUpperPaneHeight, kClientSize.height() - Panel1->height() -
                                               kUpperPaneHeight - kPaneSplitterHeight -
                                               kStatusBarHeight});

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(kStatusBarHeight);

    QVBoxLayout* layout = stack(this);
    layout->addWidget(Panel1);
    layout->addWidget(Splitter3, 1);
    layout->addWidget(StatusBar1);

    bindHandler(btCompare, &TfrmDBDiff::btCompareClick);
    bindHandler(btOption, &TfrmDBDiff::btOptionClick);
    bindHandler(Button1, &TfrmDBDiff::Button1Click);
    bindHandler(btBrowsDb1, &TfrmDBDiff::btBrowsDb1Click);
    bindHandler(btBrowsDb2, &TfrmDBDiff::btBrowsDb2Click);
}

TfrmDBDiff::~TfrmDBDiff() {
    // The views observe the stores, which go before the child widgets would.
    delete tvDb1;
    delete tvDb2;
    delete tvDb1Diff;
    delete tvDb2Diff;
}

void TfrmDBDiff::createTopBar() {
    Panel1 = orvPanel(this, "Panel1", controls::bsNone);
    Panel1->setFixedHeight(kTopBarDesign.height());
    btCompare = commandButton(Panel1, "btCompare", QStringLiteral("Compare"),
                              QStringLiteral("Start comparing database"));
    btOption = commandButton(Panel1, "btOption", QStringLiteral("&Option.."),
                             QStringLiteral("Comparison option"));
    Button1 = commandButton(Panel1, "Button1", QStringLiteral("?"), QString());
    auto* layout = new AnchorLayout(Panel1, kTopBarDesign);
    const int topRight = AnchorLayout::Top | AnchorLayout::Right;
    layout->addWidget(btCompare, QRect(509, 5, 66, 25), topRight);
    layout->addWidget(btOption, QRect(597, 5, 59, 25), topRight);
    layout->addWidget(Button1, QRect(695, 5, 19, 25), topRight);
}

QFrame* TfrmDBDiff::createDatabaseHeader(QWidget* parent, const char* name, const char* labelName,
                                         const QString& caption, int labelWidth, QLineEdit*& edit,
                                         const char* editName, QPushButton*& browse,
                                         const char* browseName, controls::TOrvLabel*& label) {
    QFrame* header = plainPanel(parent, name, true);
    header->setFixedHeight(kHeaderHeight);

    label = new controls::TOrvLabel(header);
    label->setObjectName(QLatin1String(labelName));
    label->setCaption(caption);
    label->setFont(controls::FormFont(QStringLiteral("Tahoma"), 12));
    label->setShadowColor(controls::clNone);
    label->setBorderColor(controls::clGray);
    label->setBorderWidth(1);

    edit = new QLineEdit(header);
    edit->setObjectName(QLatin1String(editName));
    edit->setFrame(false);

    browse = commandButton(header, browseName, QStringLiteral("..."),
                           QStringLiteral("Brows to select database"));

    auto* layout = new AnchorLayout(header, kHeaderDesign);
    layout->addWidget(label, QRect(6, 5, labelWidth, 19));
    layout->addWidget(edit, QRect(11, 36, 300, 19),
                      AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right);
    layout->addWidget(browse, QRect(317, 34, 30, 21), AnchorLayout::Top | AnchorLayout::Right);
    return header;
}

void TfrmDBDiff::createUpperPane() {
    Panel2 = orvPanel(this, "Panel2", controls::bsNone);
    Panel2->setContentsMargins(kLoweredBevel, kLoweredBevel, kLoweredBevel, kLoweredBevel);

    Panel5 = plainPanel(Panel2, "Panel5", false);
    Panel4 = createDatabaseHeader(Panel5, "Panel4", "Label1", QStringLiteral("Source Database:"),
                                  123, txtDB1, "txtDB1", btBrowsDb1, "btBrowsDb1", Label1);
    tvDb1 = new StoreTreeView(db1Store_, ImageList1, Panel5);
    tvDb1->setObjectName(QStringLiteral("tvDb1"));
    QVBoxLayout* left = stack(Panel5);
    left->addWidget(Panel4);
    left->addWidget(tvDb1, 1);

    Panel6 = plainPanel(Panel2, "Panel6", false);
    Panel7 = createDatabaseHeader(Panel6, "Panel7", "Label2", QStringLiteral("Target Database:"),
                                  121, txtDB2, "txtDB2", btBrowsDb2, "btBrowsDb2", Label2);
    tvDb2 = new StoreTreeView(db2Store_, ImageList1, Panel6);
    tvDb2->setObjectName(QStringLiteral("tvDb2"));
    QVBoxLayout* right = stack(Panel6);
    right->addWidget(Panel7);
    right->addWidget(tvDb2, 1);

    Splitter1 = sideSplitter(Panel2, "Splitter1", Panel5, Panel6);
    stack(Panel2)->addWidget(Splitter1);
}

void TfrmDBDiff::createLowerPane() {
    Panel3 = orvPanel(this, "Panel3", controls::bsSingle);
    Panel3->setContentsMargins(kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder);

    Panel8 = plainPanel(Panel3, "Panel8", true);
    Panel9 = captionPanel(Panel8, "Panel9",
                          QStringLiteral("Objects Missed or Diffrent in Target Database:"),
                          kSourceDiffHeaderHeight);
    tvDb1Diff = new StoreTreeView(db1DiffStore_, ImageList1, Panel8);
    tvDb1Diff->setObjectName(QStringLiteral("tvDb1Diff"));
    tvDb1Diff->storeModel()->setMarksDiffLines(true);
    QVBoxLayout* left = stack(Panel8);
    left->addWidget(Panel9);
    left->addWidget(tvDb1Diff, 1);

    Panel10 = plainPanel(Panel3, "Panel10", true);
    Panel11 = captionPanel(Panel10, "Panel11",
                           QStringLiteral("Objects Missed or Diffrent in Source Database:"),
                           kTargetDiffHeaderHeight);
    tvDb2Diff = new StoreTreeView(db2DiffStore_, ImageList1, Panel10);
    tvDb2Diff->setObjectName(QStringLiteral("tvDb2Diff"));
    tvDb2Diff->storeModel()->setMarksDiffLines(true);
    QVBoxLayout* right = stack(Panel10);
    right->addWidget(Panel11);
    right->addWidget(tvDb2Diff, 1);

    Splitter2 = sideSplitter(Panel3, "Splitter2", Panel8, Panel10);
    stack(Panel3)->addWidget(Splitter2);
}

void TfrmDBDiff::AttachForms(TfrmOption* option, dbconnect::TfrmDbConnect* dbConnect,
                             QDialog* about) {
    frmOption_ = option;
    frmDbConnect_ = dbConnect;
    frmAbout_ = about;
}

void TfrmDBDiff::OpenFiles(const QStringList& paths) {
    if (!paths.isEmpty()) {
        SourcePath = paths.at(0);
        SourcePassword.clear();
        txtDB1->setText(SourcePath);
    }
    if (paths.size() >= 2) {
        TargetPath = paths.at(1);
        TargetPassword.clear();
        txtDB2->setText(TargetPath);
        QTimer::singleShot(0, btCompare, &QPushButton::click);
    }
}

void TfrmDBDiff::bindHandler(QPushButton* button, void (TfrmDBDiff::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { RunEventHandler(this, [this, handler] { (this->*handler)(); }); });
}

void TfrmDBDiff::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    if (!shownBefore_) {
        shownBefore_ = true;
        if (const QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            const QRect frame = frameGeometry();
            move(area.x() + (area.width() - frame.width()) / 2,
                 area.y() + (area.height() - frame.height()) / 2);
        }
    }
    FormShow();
}

void TfrmDBDiff::FormShow() {
    FieldProperties.WriteDefaults();
}

void TfrmDBDiff::browse(QString& path, QString& password, QLineEdit* edit) {
    frmDbConnect_->txtAccessDb->setText(path);
    frmDbConnect_->txtAccessPassword->setText(password);
    frmDbConnect_->exec();
    if (!frmDbConnect_->Accepted) return;
    path = frmDbConnect_->txtAccessDb->text();
    password = frmDbConnect_->txtAccessPassword->text();
    edit->setText(path);
}

void TfrmDBDiff::btBrowsDb1Click() {
    browse(SourcePath, SourcePassword, txtDB1);
}

void TfrmDBDiff::btBrowsDb2Click() {
    browse(TargetPath, TargetPassword, txtDB2);
}

void TfrmDBDiff::btCompareClick() {
    if (!compare::CompareRun::FileExists(SourcePath)) {
        txtDB1->setFocus();
        msg::MsgInfo(kSourceMissing);
        return;
    }
    if (!compare::CompareRun::FileExists(TargetPath)) {
        txtDB2->setFocus();
        msg::MsgInfo(kTargetMissing);
        return;
    }
    compare::CompareRun run(FieldProperties, &pump_);
    run.ObjectKinds = AlsoCompare;
    run.CodeCase = CodeCase;
    run.FormNoise = ShowFormNoise ? compare::FormNoise::Show : compare::FormNoise::Hide;
    run.setBusyCursor = [] { QApplication::setOverrideCursor(Qt::WaitCursor); };
    run.restoreCursor = [] { QApplication::restoreOverrideCursor(); };
    run.Run(SourcePath, SourcePassword, TargetPath, TargetPassword,
            {db1Store_, db2Store_, db1DiffStore_, db2DiffStore_});
}

void TfrmDBDiff::btOptionClick() {
    QListWidget* list = frmOption_->lstPropOption;
    list->clear();
    for (int i = 1; i <= compare::FieldPropertyCatalogue::kCount; ++i) {
        auto* item = new QListWidgetItem(FieldProperties[i].Caption, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(FieldProperties[i].Show ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(QSize(0, TfrmOption::kItemHeight));
    }
    const std::pair<QCheckBox*, schema::ObjectKinds> boxes[] = {
        {frmOption_->chkIndexes, schema::kObjectIndexes},
        {frmOption_->chkRelationships, schema::kObjectRelationships},
        {frmOption_->chkLinks, schema::kObjectLinks},
        {frmOption_->chkQuerySql, schema::kObjectQueries},
        {frmOption_->chkVbaModules, schema::kObjectModules | schema::kObjectReferences},
        {frmOption_->chkMacros, schema::kObjectMacros}};
    for (const auto& [box, kind] : boxes) box->setChecked((AlsoCompare & kind) != 0);
    frmOption_->chkExactCodeCase->setChecked(CodeCase == compare::CodeCase::Exact);
    frmOption_->chkExactCodeCase->setEnabled(frmOption_->chkVbaModules->isChecked());
    // One box for forms and reports.
    constexpr schema::ObjectKinds kDesigns = schema::kObjectForms | schema::kObjectReports;
    frmOption_->chkForms->setChecked((AlsoCompare & kDesigns) != 0);
    frmOption_->chkFormNoise->setChecked(ShowFormNoise);
    frmOption_->chkFormNoise->setEnabled(frmOption_->chkForms->isChecked());
    if (frmOption_->exec() != QDialog::Accepted) return;
    CodeCase = frmOption_->chkExactCodeCase->isChecked() ? compare::CodeCase::Exact
                                                         : compare::CodeCase::Ignore;
    for (int i = 1; i <= compare::FieldPropertyCatalogue::kCount; ++i) {
        const bool ticked = list->item(i - 1)->checkState() == Qt::Checked;
        FieldProperties[i].Show = ticked;
        FieldProperties[i].Compare = ticked;
    }
    AlsoCompare = 0;
    for (const auto& [box, kind] : boxes) {
        if (box->isChecked()) AlsoCompare |= kind;
    }
    if (frmOption_->chkForms->isChecked()) AlsoCompare |= kDesigns;
    ShowFormNoise = frmOption_->chkFormNoise->isChecked();
}

void TfrmDBDiff::Button1Click() {
    frmAbout_->exec();
}

void TfrmDBDiff::ShowStructure(schema::TDB& db, compare::TreeStore& tree) {
    compare::TreeBuilder(FieldProperties, &pump_).ShowStructure(db, tree);
}

void TfrmDBDiff::ShowDifferences(schema::TDB& dbA, schema::TDB& dbB, compare::TreeStore& tree) {
    compare::TreeBuilder(FieldProperties, &pump_).ShowDifferences(dbA, dbB, tree);
}

void TfrmDBDiff::SetNodeImage(compare::TreeStore& tree, compare::NodeId node, int index) {
    compare::TreeBuilder::SetNodeImage(tree, node, index);
}

void TfrmDBDiff::GetPropertyLines(schema::TDB& db, const QString& tableName,
                                  const QString& fieldName, schema::StringList& lines) const {
    FieldProperties.GetPropertyLines(db, tableName, fieldName, lines);
}

void TfrmDBDiff::GetPropertyDiffs(schema::TDB& dbA, schema::TDB& dbB, const QString& tableName,
                                  const QString& fieldName, schema::StringList& diffs) const {
    FieldProperties.GetPropertyDiffs(dbA, dbB, tableName, fieldName, diffs);
}

QString TfrmDBDiff::DisplayControlName(const QString& code) {
    return compare::FieldPropertyCatalogue::DisplayControlName(code);
}

}  // namespace compareforms
