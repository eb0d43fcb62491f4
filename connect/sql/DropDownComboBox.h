#pragma once

#include <QComboBox>
#include <functional>

namespace dbconnect {

// A combo box that tells its owner every time its list is about to open,
// before it opens, so the owner can refill it.
class DropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownComboBox(QWidget* parent = nullptr);

    std::function<void()> onDropDown;

    void showPopup() override;
};

}  // namespace dbconnect
