#pragma once

#include "platform/dao/EngineObject.h"

namespace dao {

// An ADOX Column: Name.
class AdoxColumn : public EngineObject {
public:
    explicit AdoxColumn(QString name) : name_(std::move(name)) {}

protected:
    automation::Variant read(const QString& member) override {
        if (named(member, "Name")) return automation::Variant(name_);
        notSupported(member);
    }

private:
    QString name_;
};

}  // namespace dao
