#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace controls {
class TOrvPanel;
}

namespace compareforms {

// The options dialog: one check mark per catalogued field property. It has
// no code of its own; the main window fills the list, shows the dialog and
// copies the marks back when it closes with OK.
class TfrmOption : public QDialog {
    Q_OBJECT
public:
    // Height of one row of the check list.
    static constexpr int kItemHeight = 13;

    explicit TfrmOption(QWidget* parent = nullptr);

    controls::TOrvPanel* OrvPanel1;
    QListWidget* lstPropOption;
    controls::TOrvPanel* OrvPanel2;
    QPushButton* btOk;
    QPushButton* btCancel;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace compareforms
