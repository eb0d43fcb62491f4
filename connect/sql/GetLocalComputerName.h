#pragma once

#include <QString>

namespace dbconnect {

// This computer's name as the SQL Server page offers it: at most 15
// characters, empty when it cannot be read.
QString GetLocalComputerName();

}  // namespace dbconnect
