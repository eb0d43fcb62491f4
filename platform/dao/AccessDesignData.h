#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace jet {
struct AccessDesign;
}

namespace dao {

// One property of a design object as the automation objects answer it.
struct AccessPropertyData {
    QString name;  // SaveAsText's name; the id in decimal when not named
    QString value;
    int id = 0;
    bool named = true;
};

// A section, a control or a default control of a design.
struct AccessControlData {
    QString name;
    int controlType = 0;
    QString typeName;  // "TextBox"; "Control <n>" for a type not named
    QString section;   // the enclosing section; empty for a section
    QString parent;    // the enclosing control; empty when it sits in its section
    std::vector<AccessPropertyData> properties;
};

// The design of one form or report, flattened as Access's object model
// shows it: the form's own properties, its sections and controls in design
// order, and its default controls and grouping levels.
struct AccessDesignData {
    QString name;
    bool decoded = false;
    QString designDigest;  // not decoded: a digest of the stored bytes, in hex
    QString failure;
    std::vector<AccessPropertyData> properties;
    std::vector<AccessControlData> controls;
    std::vector<AccessControlData> defaults;

    static std::shared_ptr<const AccessDesignData> from(const jet::AccessDesign& design);
};

}  // namespace dao
