#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "compare/core/CodeCase.h"
#include "compare/core/FieldPropertyCatalogue.h"
#include "compare/core/TreeStore.h"
#include "compare/forms/ApplicationMessagePump.h"
#include "compare/forms/NodeImageList.h"
#include "schema/TDB.h"

class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStatusBar;

namespace controls {
class TOrvLabel;
class TOrvPanel;
}  // namespace controls

namespace dbconnect {
class TfrmDbConnect;
}

namespace compareforms {

class StoreTreeView;
class TfrmOption;

// The main window: the source and target database choices, the field
// property catalogue, and four trees (each database's structure, and what
// each side lacks or holds differently). Compare rebuilds the four trees.
class TfrmDBDiff : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDBDiff(QWidget* parent = nullptr);
    ~TfrmDBDiff() override;

    // The dialogs the window opens; created after it, kept for the whole run,
    // not owned here.
    void AttachForms(TfrmOption* option, dbconnect::TfrmDbConnect* dbConnect, QDialog* about);

    // Databases given at start-up (the command line, a file manager): the
    // first becomes the source, the second the target, as if each had been
    // picked in the database dialog without a password. With both, Compare
    // is pressed once the event loop runs.
    void OpenFiles(const QStringList& paths);

    // The database choices: the only source of what Compare opens. The edit
    // boxes only show the paths.
    QString SourcePath;
    QString SourcePassword;
    QString TargetPath;
    QString TargetPassword;
    compare::FieldPropertyCatalogue FieldProperties;
    // The deeper objects compared beside the tables ("Also compare" in the
    // options); none until the user ticks them.
    schema::ObjectKinds AlsoCompare = 0;
    // How letter case counts in VBA code ("Exact letter case in code").
    compare::CodeCase CodeCase = compare::CodeCase::Ignore;
    // Whether the forms' and reports' noise properties are compared too.
    bool ShowFormNoise = false;
    NodeImageList ImageList1;

    controls::TOrvPanel* Panel1;
    QPushButton* btCompare;
    QPushButton* btOption;
    QPushButton* Button1;
    controls::TOrvPanel* Panel2;
    QSplitter* Splitter1;
    QFrame* Panel5;
    QFrame* Panel4;
    controls::TOrvLabel* Label1;
    QLineEdit* txtDB1;
    QPushButton* btBrowsDb1;
    StoreTreeView* tvDb1;
    QFrame* Panel6;
    QFrame* Panel7;
    controls::TOrvLabel* Label2;
    QLineEdit* txtDB2;
    QPushButton* btBrowsDb2;
    StoreTreeView* tvDb2;
    QSplitter* Splitter3;
    controls::TOrvPanel* Panel3;
    QSplitter* Splitter2;
    QFrame* Panel8;
    QLabel* Panel9;
    StoreTreeView* tvDb1Diff;
    QFrame* Panel10;
    QLabel* Panel11;
    StoreTreeView* tvDb2Diff;
    QStatusBar* StatusBar1;

    // Event handlers.
    void FormShow();
    void btBrowsDb1Click();
    void btBrowsDb2Click();
    void btCompareClick();
    void btOptionClick();
    void Button1Click();

    // The comparison's operations, on this window's catalogue and pump.
    void ShowStructure(schema::TDB& db, compare::TreeStore& tree);
    void ShowDifferences(schema::TDB& dbA, schema::TDB& dbB, compare::TreeStore& tree);
    static void SetNodeImage(compare::TreeStore& tree, compare::NodeId node, int index);
    void GetPropertyLines(schema::TDB& db, const QString& tableName, const QString& fieldName,
                          schema::StringList& lines) const;
    void GetPropertyDiffs(schema::TDB& dbA, schema::TDB& dbB, const QString& tableName,
                          const QString& fieldName, schema::StringList& diffs) const;
    static QString DisplayControlName(const QString& code);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createTopBar();
    void createUpperPane();
    void createLowerPane();
    QFrame* createDatabaseHeader(QWidget* parent, const char* name, const char* labelName,
                                 const QString& caption, int labelWidth, QLineEdit*& edit,
                                 const char* editName, QPushButton*& browse, const char* browseName,
                                 controls::TOrvLabel*& label);
    void browse(QString& path, QString& password, QLineEdit* edit);
    void bindHandler(QPushButton* button, void (TfrmDBDiff::*handler)());

    compare::TreeStore db1Store_;
    compare::TreeStore db2Store_;
    compare::TreeStore db1DiffStore_;
    compare::TreeStore db2DiffStore_;
    ApplicationMessagePump pump_;
    TfrmOption* frmOption_ = nullptr;
    dbconnect::TfrmDbConnect* frmDbConnect_ = nullptr;
    QDialog* frmAbout_ = nullptr;
    bool shownBefore_ = false;
};

}  // namespace compareforms
