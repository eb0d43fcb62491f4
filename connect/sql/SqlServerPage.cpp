#include "connect/sql/SqlServerPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "connect/sql/DropDownComboBox.h"
#include "connect/sql/GetLocalComputerName.h"
#include "msg/ApplicationTitle.h"
#include "msg/MsgConstants.h"
#include "msg/uMsgBox.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ProgIdRegistry.h"
#include "platform/sqlserver/LoginDeclined.h"

namespace dbconnect {

namespace {

using automation::Variant;

const QString kProgId = QStringLiteral("SQLDMO.SQLServer");
constexpr int kLoginTimeoutSeconds = 30;
constexpr int kDatabaseRows = 20;
constexpr QChar kEnter = QChar(13);
const QString kConnectionErrorCaption = QStringLiteral("Connection Error");
constexpr int kConnectionErrorFlags = msg::MB_OK | msg::MB_ICONHAND;

// The screen cursor: the hourglass, or the default.
void showHourglass() {
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void showDefaultCursor() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Puts the default cursor back when a routine ends, however it ends.
struct DefaultCursorOnExit {
    DefaultCursorOnExit() = default;
    DefaultCursorOnExit(const DefaultCursorOnExit&) = delete;
    DefaultCursorOnExit& operator=(const DefaultCursorOnExit&) = delete;
    ~DefaultCursorOnExit() { showDefaultCursor(); }
};

QString messageOf(const std::exception& e) {
    if (const auto* automationError = dynamic_cast<const automation::AutomationError*>(&e))
        return automationError->text();
    return QString::fromLocal8Bit(e.what());
}

template <typename W>
W* place(W* widget, const char* name, const QRect& rect) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(rect);
    return widget;
}

QFrame* bevel(QWidget* parent, const char* name, const QRect& rect) {
    auto* line = place(new QFrame(parent), name, rect);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

SqlServerPage::SqlServerPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tabConMSSQL"));
    reportUnhandledError = [this](const QString& text) {
        msg::MsgBox(window(), text, msg::ApplicationTitle(), msg::MB_ICONHAND);
    };

    Label5 =
        place(new QLabel(QStringLiteral("SQL Server:"), this), "Label5", QRect(57, 27, 58, 13));
    lstServers = place(new QComboBox(this), "lstServers", QRect(120, 25, 153, 21));
    lstServers->setEditable(true);
    lstServers->setInsertPolicy(QComboBox::NoInsert);
    btServersRefresh = place(new QPushButton(QStringLiteral("&Refresh"), this), "btServersRefresh",
                             QRect(276, 26, 57, 20));
    Button1 =
        place(new QPushButton(QStringLiteral("Button1"), this), "Button1", QRect(16, 48, 73, 17));
    Button1->setVisible(false);
    chkStartServer = place(new QCheckBox(QStringLiteral("Start SQL Server"), this),
                           "chkStartServer", QRect(120, 56, 113, 17));
    Bevel1 = bevel(this, "Bevel1", QRect(8, 80, 327, 2));
    Label4 =
        place(new QLabel(QStringLiteral("Connect using:"), this), "Label4", QRect(14, 89, 71, 13));
    rbWin = place(new QRadioButton(QStringLiteral("Windows authentication"), this), "rbWin",
                  QRect(22, 105, 145, 17));
    rbSql = place(new QRadioButton(QStringLiteral("SQL Server authentication"), this), "rbSql",
                  QRect(22, 129, 155, 13));
    rbSql->setChecked(true);
    lblUserId =
        place(new QLabel(QStringLiteral("Login name:"), this), "lblUserId", QRect(40, 152, 58, 13));
    txtUserId =
        place(new QLineEdit(QStringLiteral("sa"), this), "txtUserId", QRect(104, 152, 225, 21));
    lblPassword =
        place(new QLabel(QStringLiteral("Password:"), this), "lblPassword", QRect(49, 176, 49, 13));
    txtPassword = place(new QLineEdit(this), "txtPassword", QRect(104, 176, 225, 21));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    Bevel2 = bevel(this, "Bevel2", QRect(10, 211, 327, 2));
    Label6 =
        place(new QLabel(QStringLiteral("Databases:"), this), "Label6", QRect(15, 233, 54, 13));
    lstDb = place(new DropDownComboBox(this), "lstDb", QRect(22, 249, 307, 21));
    lstDb->setEditable(true);
    lstDb->setInsertPolicy(QComboBox::NoInsert);
    lstDb->setMaxVisibleItems(kDatabaseRows);

    setTabOrder(lstServers, lstDb);
    setTabOrder(lstDb, btServersRefresh);
    setTabOrder(btServersRefresh, rbWin);
    setTabOrder(rbWin, rbSql);
    setTabOrder(rbSql, txtUserId);
    setTabOrder(txtUserId, txtPassword);
    setTabOrder(txtPassword, Button1);
    setTabOrder(Button1, chkStartServer);

    connect(btServersRefresh, &QPushButton::clicked, this,
            [this] { handle([this] { btServersRefreshClick(); }); });
    connect(lstServers, &QComboBox::activated, this,
            [this] { handle([this] { lstServersClick(); }); });
    // The keyboard sends keys to the combo box, which holds the focus and
    // hands them on to its line edit by a direct call that no filter on the
    // line edit sees; Enter is caught on the way into the combo box (and
    // into the line edit, should anything send it there).
    lstServers->installEventFilter(this);
    lstServers->lineEdit()->installEventFilter(this);
    lstDb->onDropDown = [this] { handle([this] { lstDbDropDown(); }); };
    connect(rbWin, &QRadioButton::clicked, this, [this] { handle([this] { rbWinClick(); }); });
    connect(rbSql, &QRadioButton::clicked, this, [this] { handle([this] { rbWinClick(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { handle([this] { Button1Click(); }); });
}

void SqlServerPage::handle(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        reportUnhandledError(messageOf(e));
    }
}

bool SqlServerPage::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == lstServers || watched == lstServers->lineEdit()) &&
        event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            handle([this] { lstServersKeyPress(kEnter); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SqlServerPage::btServersRefreshClick() {
    ListServers();
}

void SqlServerPage::lstServersClick() {
    ListDatabases(lstServers->currentText());
}

void SqlServerPage::lstServersKeyPress(QChar key) {
    if (key == kEnter) ListDatabases(lstServers->currentText());
}

void SqlServerPage::lstDbDropDown() {
    ListDatabases(lstServers->currentText());
}

void SqlServerPage::rbWinClick() {
    const bool sqlLogin = rbSql->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(lblUserId), static_cast<QWidget*>(txtUserId),
          static_cast<QWidget*>(lblPassword), static_cast<QWidget*>(txtPassword)})
        control->setEnabled(sqlLogin);
}

void SqlServerPage::Button1Click() {
    StartServer(lstServers->currentText(), true);
}

void SqlServerPage::ListServers() {
    if (lstServers->count() > 0) return;
    DefaultCursorOnExit restore;
    showHourglass();
    Variant server;
    try {
        server = automation::createOleObject(kProgId);
    } catch (const automation::AutomationError&) {
        return;
    }
    const Variant names =
        server.get(QStringLiteral("Application")).call(QStringLiteral("ListAvailableSQLServers"));
    lstServers->clear();
    lstServers->clearEditText();
    const std::int64_t count = names.get(QStringLiteral("Count")).toInt();
    for (std::int64_t i = 1; i <= count; ++i)
        lstServers->addItem(names.call(QStringLiteral("item"), {Variant(i)}).toText());
    server.call(QStringLiteral("DisConnect"));
    const QString local = GetLocalComputerName();
    if (lstServers->findText(local, Qt::MatchFixedString) < 0) lstServers->insertItem(0, local);
    // Inserting into an empty list makes the entry current; the server text
    // stays empty all the same.
    lstServers->setCurrentIndex(-1);
    lstServers->clearEditText();
    lstDb->clearEditText();
}

void SqlServerPage::ListDatabases(const QString& Server) {
    DefaultCursorOnExit restore;
    showHourglass();
    lstDb->clear();
    lstDb->clearEditText();
    const Variant server = automation::createOleObject(kProgId);
    try {
        if (chkStartServer->isChecked()) StartServer(Server, false);
        showHourglass();
        server.put(QStringLiteral("LoginTimeout"), Variant(kLoginTimeoutSeconds));
        if (rbWin->isChecked()) {
            server.put(QStringLiteral("LoginSecure"), Variant(true));
            server.call(QStringLiteral("Connect"), {Variant(Server)});
        }
        if (rbSql->isChecked()) {
            server.call(QStringLiteral("Connect"), {Variant(Server), Variant(txtUserId->text()),
                                                    Variant(txtPassword->text())});
        }
        const std::int64_t count =
            server.get(QStringLiteral("Databases")).get(QStringLiteral("Count")).toInt();
        for (std::int64_t i = 1; i <= count; ++i) {
            lstDb->addItem(server.get(QStringLiteral("Databases"))
                               .call(QStringLiteral("Item"), {Variant(i)})
                               .get(QStringLiteral("Name"))
                               .toText());
        }
        if (lstDb->count() > 0) {
            lstDb->setCurrentIndex(0);
            lstDb->setEditText(lstDb->itemText(0));
        }
        server.call(QStringLiteral("DisConnect"));
    } catch (const sqlserver::LoginDeclined&) {
        // The user said No to the server's certificate: nothing more to say.
    } catch (const std::exception& e) {
        msg::MsgBox(window(), QStringLiteral("Faild to Login.|") + messageOf(e),
                    kConnectionErrorCaption, kConnectionErrorFlags);
    }
    server.call(QStringLiteral("DisConnect"));
    chkStartServer->setChecked(false);
}

void SqlServerPage::StartServer(const QString& Server, bool ShowErrors) {
    DefaultCursorOnExit restore;
    showHourglass();
    const Variant server = automation::createOleObject(kProgId);
    try {
        server.put(QStringLiteral("LoginTimeout"), Variant(kLoginTimeoutSeconds));
        if (rbWin->isChecked())
            server.call(QStringLiteral("Start"), {Variant(ShowErrors), Variant(Server)});
        if (rbSql->isChecked()) {
            server.call(QStringLiteral("Start"),
                        {Variant(ShowErrors), Variant(Server), Variant(txtUserId->text()),
                         Variant(txtPassword->text())});
        }
    } catch (const sqlserver::LoginDeclined&) {
        // Declined by the user at the certificate question.
    } catch (const std::exception& e) {
        if (ShowErrors) {
            msg::MsgBox(window(), QStringLiteral("Faild to Start.|") + messageOf(e),
                        kConnectionErrorCaption, kConnectionErrorFlags);
        }
    }
}

bool SqlServerPage::acceptPage(QString& connectionString) {
    if (lstDb->currentText().trimmed().isEmpty()) {
        msg::MsgInfo(QStringLiteral("Missing Databae name."));
        return false;
    }
    QString login;
    QString password;
    if (rbSql->isChecked()) {
        login = txtUserId->text().trimmed();
        password = txtPassword->text().trimmed();
    }
    connectionString =
        BuildConnectionString(lstServers->currentText(), lstDb->currentText(), login, password);
    return true;
}

QString SqlServerPage::BuildConnectionString(const QString& Server, const QString& CatalogName,
                                             const QString& UserId, const QString& Password) {
    QString result = QStringLiteral("Provider=SQLOLEDB.1");
    if (UserId.trimmed().isEmpty())
        result += QStringLiteral(";Integrated Security=SSPI;Persist Security Info=False");
    else
        result += QStringLiteral(";Persist Security Info=False");
    if (!UserId.trimmed().isEmpty()) result += QStringLiteral(";User ID=") + UserId;
    if (!CatalogName.trimmed().isEmpty())
        result += QStringLiteral(";Initial Catalog=") + CatalogName;
    if (!Server.trimmed().isEmpty()) result += QStringLiteral(";Data Source=") + Server;
    if (!Password.trimmed().isEmpty()) result += QStringLiteral(";Password=") + Password;
    return result;
}

}  // namespace dbconnect
