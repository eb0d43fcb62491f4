#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace controls {
class TOrvPanel;
}

namespace compareforms {

// The options dialog: one check mark per catalogued field property, and a
// second group, "Also compare", with a check box for each kind of deeper
// object, and whether letter case counts in VBA code. It has no code of
// its own beyond enabling that last box; the main window fills the list and
// the boxes, shows the dialog and copies the marks back when it closes
// with OK.
class TfrmOption : public QDialog {
    Q_OBJECT
public:
    // Height of one row of the check list.
    static constexpr int kItemHeight = 13;

    explicit TfrmOption(QWidget* parent = nullptr);

    controls::TOrvPanel* OrvPanel1;
    QListWidget* lstPropOption;
    controls::TOrvPanel* OrvPanel3;  // "Also compare"
    QCheckBox* chkIndexes;
    QCheckBox* chkRelationships;
    QCheckBox* chkLinks;
    QCheckBox* chkQuerySql;
    QCheckBox* chkVbaModules;  // the VBA project: modules, references, settings
    // VBA code lines that differ only in letter case outside strings and
    // comments differ; enabled while chkVbaModules is ticked.
    QCheckBox* chkExactCodeCase;
    QCheckBox* chkMacros;     // named macros and data macros
    QCheckBox* chkForms;      // forms and reports
    QCheckBox* chkFormNoise;  // their properties that Access rewrites on every save
    controls::TOrvPanel* OrvPanel2;
    QPushButton* btOk;
    QPushButton* btCancel;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace compareforms
