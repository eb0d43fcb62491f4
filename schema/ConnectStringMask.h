#pragma once

#include <QString>

namespace schema {

// A connect string with the value of every PWD= (any letter case) written
// "***", so that no password in it reaches an output.
QString maskConnectPassword(const QString& connect);

}  // namespace schema
