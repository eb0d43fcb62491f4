#pragma once

#include <QString>

namespace sqlserver {

// The longest computer name Windows reports: a NetBIOS name of at most 15
// characters (GetComputerNameW with room for 16 including the terminator).
constexpr int kMaxComputerNameLength = 15;

// This computer's name as SQL Server clients know it: the first label of the
// host name, cut to kMaxComputerNameLength characters. Empty when the host
// name cannot be read.
QString localComputerName();

}  // namespace sqlserver
