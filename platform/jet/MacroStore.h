#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/jet/DataMacroList.h"
#include "platform/jet/MacroGrid.h"

namespace jet {

class AccessStorage;
class JetDatabase;
struct CatalogEntry;

// The macros of a database: the named macros of the catalogue (type
// -32766; "~TMP" ones left out) with their grid from the storage tree
// ("Scripts/<n>/Blob", named through "Scripts/DirData") or, in Access 97,
// from their catalogue row's LvExtra; and the data macros of the local
// tables. A macro that cannot be read throws from grid() alone.
class MacroStore {
public:
    struct DataMacro {
        QString table;
        DataMacroEntry macro;
        QString failure;  // not empty: the table's data macros could not be read
    };

    explicit MacroStore(JetDatabase& database);
    ~MacroStore();

    const std::vector<QString>& names() const { return names_; }
    // The grid of the macro at `position` of names(). Throws JetError
    // (Damaged, naming the file and the macro) when it cannot be read.
    std::vector<MacroGridEntry> grid(std::size_t position);
    // Its XML: the "_AXL:" comments of its grid joined; nullopt when it
    // keeps none (a macro saved before Access 2010).
    static std::optional<QString> xml(const std::vector<MacroGridEntry>& grid);
    // Every data macro of every local table, in catalogue order. A table
    // whose data macros cannot be read gives one entry with its failure.
    std::vector<DataMacro> dataMacros();

    // A grid comment that carries a part of the XML starts so.
    static constexpr QLatin1StringView kXmlPrefix{"_AXL:"};

private:
    void openScripts();

    JetDatabase& database_;
    std::vector<QString> names_;
    std::vector<const CatalogEntry*> entries_;
    const AccessStorage* storage_ = nullptr;  // the database's
    bool scriptsRead_ = false;
    QString scriptsFailure_;
    std::vector<std::pair<QString, QString>> storages_;  // macro name, its storage
};

}  // namespace jet
