#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace dbconnect {

class AsteriskPasswordStyle;
class SqlServerPage;

// The database selection dialog: an Access file and its password, or a SQL
// Server database. One instance lives for the whole run and keeps the state
// of its controls from one showing to the next. Callers write txtAccessDb and
// txtAccessPassword, show the dialog modally, and read them back when
// Accepted is true.
class TfrmDbConnect : public QDialog {
    Q_OBJECT
public:
    // Runs the file-open dialog and gives the chosen file's full path, or
    // empty text when the user cancels. Tests replace it to script a choice.
    using FileChooser = std::function<QString(QFileDialog& dialog)>;

    explicit TfrmDbConnect(QWidget* parent = nullptr);
    ~TfrmDbConnect() override;

    bool Accepted = false;
    QString ServerConnectionString;
    FileChooser chooseFile;

    QPushButton* btOk;
    QPushButton* btCancel;
    QTabWidget* PageControl1;
    QWidget* tabConAccess;
    QWidget* tabConMSSQL;
    SqlServerPage* sqlServerPage = nullptr;  // tabConMSSQL itself, when the page is built in
    QFileDialog* dlgOpen;

    QLabel* Label1;
    QLineEdit* txtAccessDb;
    QPushButton* btBrowsAccess;
    QLabel* Label2;
    QLineEdit* txtUserName;
    QCheckBox* chkAccessPassword;
    QLineEdit* txtAccessPassword;

    void btOkClick();
    void btCancelClick();
    void btBrowsAccessClick();
    void chkAccessPasswordClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void createAccessPage();
    void createSqlServerPage();
    bool acceptSqlServerPage();
    void centreOverParent();
    void dropFileNameSuggestions();

    std::unique_ptr<AsteriskPasswordStyle> passwordStyle_;
};

}  // namespace dbconnect
