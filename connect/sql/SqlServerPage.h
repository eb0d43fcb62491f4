#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dbconnect {

class DropDownComboBox;

// The "MS SQL Server" page of the database selection dialog: finds servers,
// logs in and lists a server's databases, optionally starts a server, and on
// OK assembles an OLE DB connection string. All server work goes through a
// "SQLDMO.SQLServer" automation object created for each routine.
//
// The dialog frame inserts the page as its tabConMSSQL page and, for OK
// while the page is active, calls acceptPage().
class SqlServerPage : public QWidget {
    Q_OBJECT
public:
    explicit SqlServerPage(QWidget* parent = nullptr);

    // The acceptance step: refuses (with "Missing Databae name.") when no
    // database is named; otherwise sets connectionString and accepts.
    bool acceptPage(QString& connectionString);

    void ListServers();
    void ListDatabases(const QString& Server);
    void StartServer(const QString& Server, bool ShowErrors);
    static QString BuildConnectionString(const QString& Server, const QString& CatalogName,
                                         const QString& UserId, const QString& Password);

    // Event handlers.
    void btServersRefreshClick();
    void lstServersClick();
    void lstServersKeyPress(QChar key);
    void lstDbDropDown();
    void rbWinClick();
    void Button1Click();

    // Where an error that no routine of the page handles is reported, as
    // the program reports errors that escape an event handler: by default a
    // message with the error text, the application's title and the stop
    // icon.
    std::function<void(const QString& text)> reportUnhandledError;

    QLabel* Label5;
    QComboBox* lstServers;
    QPushButton* btServersRefresh;
    QPushButton* Button1;
    QCheckBox* chkStartServer;
    QFrame* Bevel1;
    QLabel* Label4;
    QRadioButton* rbWin;
    QRadioButton* rbSql;
    QLabel* lblUserId;
    QLineEdit* txtUserId;
    QLabel* lblPassword;
    QLineEdit* txtPassword;
    QFrame* Bevel2;
    QLabel* Label6;
    DropDownComboBox* lstDb;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs an event handler; an error it lets through goes to
    // reportUnhandledError.
    void handle(const std::function<void()>& handler);
};

}  // namespace dbconnect
