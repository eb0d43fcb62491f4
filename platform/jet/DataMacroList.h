#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace jet {

// One data macro of a table: its event ("AfterUpdate") or name, and its
// [MS-AXL] XML (a DataMacro element).
struct DataMacroEntry {
    QString name;
    QString xml;
};

// The data macros a table's LvExtra holds (ACE 2010 and later). Bytes that
// do not hold data macros (no "MR2" mark) read as none; a list or block
// that runs past the bytes throws JetError(Damaged) naming `where`.
class DataMacroList {
public:
    static bool holdsDataMacros(const QByteArray& bytes);
    static std::vector<DataMacroEntry> read(const QByteArray& bytes, const QString& where);
};

}  // namespace jet
