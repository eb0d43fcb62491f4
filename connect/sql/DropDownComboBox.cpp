#include "connect/sql/DropDownComboBox.h"

namespace dbconnect {

DropDownComboBox::DropDownComboBox(QWidget* parent) : QComboBox(parent) {}

void DropDownComboBox::showPopup() {
    if (onDropDown) onDropDown();
    QComboBox::showPopup();
}

}  // namespace dbconnect
