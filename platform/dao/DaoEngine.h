#pragma once

#include "platform/dao/EngineObject.h"

namespace dao {

// DBEngine: OpenDatabase(name [, options [, readOnly [, connect [, password]]]])
// and Version. Databases are always read read-only, whatever readOnly says:
// this engine never writes. The database password comes from the connect
// text (";pwd=secret"), which ends it at the next ";". The fifth argument,
// this engine's own, hands the password over whole instead: when it is
// given, the connect text's password is not looked at, so a password may
// hold ";" and "=".
class DaoEngine : public EngineObject {
public:
    explicit DaoEngine(QString version) : version_(std::move(version)) {}

    // The password in a DAO connect text (";pwd=secret"), empty when none.
    static QString passwordOf(const QString& connect);

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant invoke(const QString& member,
                               const std::vector<automation::Variant>& args) override;
    QString openedName() const override { return opening_; }

private:
    QString version_;
    QString opening_;
};

}  // namespace dao
