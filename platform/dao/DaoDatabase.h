#pragma once

#include <memory>

#include "platform/dao/DaoCollection.h"
#include "platform/dao/EngineObject.h"

namespace jet {
class AccessStorage;
class JetDatabase;
class MacroStore;
}  // namespace jet

namespace dao {

class VbProject;
class VbaSource;

// An open database: Name (as it was opened), TableDefs and QueryDefs in
// Access's General sort order, and Relations in the order of their rows
// (read when first asked for; those touching a system table left out), and
// VBProject, the database's VBA project (Nothing when it has none; read
// from the database's storage tree when first asked for). As Access's
// object model adds: AllMacros (CurrentProject.AllMacros, the named macros
// as AccessMacro) and DataMacros (every table's data macros,
// AccessDataMacro), AllForms and AllReports (the forms and reports with
// their designs, AccessForm), read when first asked for.
class DaoDatabase : public EngineObject {
public:
    DaoDatabase(std::shared_ptr<jet::JetDatabase> database, QString name);
    ~DaoDatabase() override;

protected:
    automation::Variant read(const QString& member) override;
    automation::Variant readIndexed(const QString& member,
                                    const automation::Variant& index) override;
    QString openedName() const override { return name_; }

private:
    DaoCollection& relations();
    // AllForms or AllReports, read when first asked for.
    DaoCollection& designs(bool forms);
    DaoCollection& allMacros();
    DaoCollection& dataMacros();

    std::shared_ptr<jet::JetDatabase> database_;
    QString name_;
    automation::Ref<DaoCollection> tableDefs_;
    automation::Ref<DaoCollection> queryDefs_;
    automation::Ref<DaoCollection> relations_;
    automation::Ref<DaoCollection> forms_;
    automation::Ref<DaoCollection> reports_;
    std::shared_ptr<jet::MacroStore> macros_;
    automation::Ref<DaoCollection> allMacros_;
    automation::Ref<DaoCollection> dataMacros_;
    std::shared_ptr<VbaSource> vba_;
    automation::Ref<VbProject> vbProject_;
};

}  // namespace dao
