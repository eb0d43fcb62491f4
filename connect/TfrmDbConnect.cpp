#include "connect/TfrmDbConnect.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include "connect/AsteriskPasswordStyle.h"
#if defined(SKEMVAR_HAVE_SQL_PAGE)
#include "connect/sql/SqlServerPage.h"
#endif

namespace dbconnect {

namespace {

// The SQL Server page places its database box at 249..270 on the page, which
// a 233-pixel page control cannot show; the page control and everything below
// it are therefore moved down by kSqlPageExtra so that the box can be reached.
constexpr int kSqlPageExtra = 72;
const QSize kClientSize(356, 290 + kSqlPageExtra);

template <typename W>
W* place(W* widget, const char* name, const QRect& rect) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(rect);
    return widget;
}

QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& rect) {
    auto* button = place(new QPushButton(caption, parent), name, rect);
    // Neither button answers Enter: the dialog has no default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QString runOpenDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

}  // namespace

TfrmDbConnect::TfrmDbConnect(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      chooseFile(runOpenDialog),
      passwordStyle_(std::make_unique<AsteriskPasswordStyle>()) {
    setObjectName(QStringLiteral("frmDbConnect"));
    setWindowTitle(QStringLiteral("Select Database"));
    setFixedSize(kClientSize);
    setSizeGripEnabled(false);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);

    btOk = pushButton(this, "btOk", QStringLiteral("&Ok"), QRect(176, 257 + kSqlPageExtra, 75, 25));
    btCancel = pushButton(this, "btCancel", QStringLiteral("&Cancel"),
                          QRect(273, 257 + kSqlPageExtra, 75, 25));
    PageControl1 =
        place(new QTabWidget(this), "PageControl1", QRect(0, 0, 356, 233 + kSqlPageExtra));

    createAccessPage();
    createSqlServerPage();
    PageControl1->setCurrentWidget(tabConAccess);

    dlgOpen = new QFileDialog(this);
    dlgOpen->setObjectName(QStringLiteral("dlgOpen"));
    dlgOpen->setFileMode(QFileDialog::ExistingFile);
    dlgOpen->setAcceptMode(QFileDialog::AcceptOpen);
    dlgOpen->setOption(QFileDialog::HideNameFilterDetails);
    // First, and chosen when the dialog opens, every kind of database the
    // program reads (the patterns match whatever the case of the name).
    dlgOpen->setNameFilters({QStringLiteral("Access databases *.mdb *.accdb *.accda *.mde *.accde "
                                            "(*.mdb *.accdb *.accda *.mde *.accde)"),
                             QStringLiteral("Access files *.mdb (*.MDB)"),
                             QStringLiteral("All files *.* (*)")});

    setTabOrder(btOk, btCancel);
    setTabOrder(btCancel, PageControl1);
    setTabOrder(PageControl1, txtAccessDb);
    setTabOrder(txtAccessDb, btBrowsAccess);
    setTabOrder(btBrowsAccess, txtUserName);
    setTabOrder(txtUserName, chkAccessPassword);
    setTabOrder(chkAccessPassword, txtAccessPassword);

    QObject::connect(btOk, &QPushButton::clicked, this, &TfrmDbConnect::btOkClick);
    QObject::connect(btCancel, &QPushButton::clicked, this, &TfrmDbConnect::btCancelClick);
    QObject::connect(btBrowsAccess, &QPushButton::clicked, this,
                     &TfrmDbConnect::btBrowsAccessClick);
    QObject::connect(chkAccessPassword, &QCheckBox::clicked, this,
                     &TfrmDbConnect::chkAccessPasswordClick);
}

TfrmDbConnect::~TfrmDbConnect() {
    // The password edit refers to the style; let it go first.
    delete txtAccessPassword;
}

void TfrmDbConnect::createAccessPage() {
    tabConAccess = new QWidget;
    tabConAccess->setObjectName(QStringLiteral("tabConAccess"));
    PageControl1->addTab(tabConAccess, QStringLiteral("Access"));

    Label1 = place(new QLabel(QStringLiteral("Database Name:"), tabConAccess), "Label1",
                   QRect(8, 24, 80, 13));
    txtAccessDb = place(new QLineEdit(tabConAccess), "txtAccessDb", QRect(25, 40, 272, 21));
    btBrowsAccess =
        pushButton(tabConAccess, "btBrowsAccess", QStringLiteral("..."), QRect(304, 38, 33, 25));
    Label2 = place(new QLabel(QStringLiteral("User Name:"), tabConAccess), "Label2",
                   QRect(8, 74, 56, 13));
    txtUserName = place(new QLineEdit(tabConAccess), "txtUserName", QRect(24, 93, 121, 21));
    chkAccessPassword = place(new QCheckBox(QStringLiteral("Password:"), tabConAccess),
                              "chkAccessPassword", QRect(25, 121, 97, 17));
    txtAccessPassword =
        place(new QLineEdit(tabConAccess), "txtAccessPassword", QRect(25, 141, 121, 21));
    txtAccessPassword->setStyle(passwordStyle_.get());
    txtAccessPassword->setEchoMode(QLineEdit::Password);
    txtAccessPassword->setEnabled(false);
}

void TfrmDbConnect::createSqlServerPage() {
#if defined(SKEMVAR_HAVE_SQL_PAGE)
    sqlServerPage = new SqlServerPage;
    tabConMSSQL = sqlServerPage;
#else
    tabConMSSQL = new QWidget;
#endif
    tabConMSSQL->setObjectName(QStringLiteral("tabConMSSQL"));
    PageControl1->addTab(tabConMSSQL, QStringLiteral("MS SQL Server"));
}

bool TfrmDbConnect::acceptSqlServerPage() {
#if defined(SKEMVAR_HAVE_SQL_PAGE)
    return sqlServerPage->acceptPage(ServerConnectionString);
#else
    return true;
#endif
}

void TfrmDbConnect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        centreOverParent();
        FormShow();
    }
}

void TfrmDbConnect::centreOverParent() {
    const QWidget* owner = parentWidget();
    if (owner == nullptr) return;
    const QRect area = owner->window()->frameGeometry();
    const QRect frame = frameGeometry();
    move(area.x() + (area.width() - frame.width()) / 2,
         area.y() + (area.height() - frame.height()) / 2);
}

void TfrmDbConnect::keyPressEvent(QKeyEvent* event) {
    // Esc and Enter press no button here; only the buttons' accelerators do.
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

void TfrmDbConnect::FormShow() {
    ServerConnectionString.clear();
    Accepted = false;
}

void TfrmDbConnect::btOkClick() {
    if (PageControl1->currentWidget() == tabConMSSQL && !acceptSqlServerPage()) return;
    if (PageControl1->currentWidget() == tabConAccess) ServerConnectionString.clear();
    Accepted = true;
    close();
}

void TfrmDbConnect::btCancelClick() {
    ServerConnectionString.clear();
    Accepted = false;
    close();
}

void TfrmDbConnect::btBrowsAccessClick() {
    dlgOpen->selectNameFilter(dlgOpen->nameFilters().constFirst());
    const QString chosen = chooseFile(*dlgOpen);
    dropFileNameSuggestions();
    if (!chosen.isEmpty()) txtAccessDb->setText(chosen);
}

// The file dialog's name completion fills its list from a thread that reads
// the folder; a list that arrives after the dialog has closed would pop up
// over this dialog's Ok and Cancel and take the next click. Once the file
// dialog is done, its completer lets go of the name box (the box takes it
// back when it next has the focus) and its list is hidden.
void TfrmDbConnect::dropFileNameSuggestions() {
    for (auto* nameBox : dlgOpen->findChildren<QLineEdit*>()) {
        QCompleter* completer = nameBox->completer();
        if (!completer) continue;
        completer->setWidget(nullptr);
        if (completer->popup()) completer->popup()->hide();
    }
}

void TfrmDbConnect::chkAccessPasswordClick() {
    txtAccessPassword->setEnabled(chkAccessPassword->isChecked());
    if (txtAccessPassword->isEnabled()) txtAccessPassword->setFocus();
}

}  // namespace dbconnect
