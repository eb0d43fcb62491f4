#pragma once

#include <QString>

namespace dao {

// A connect string as it may be shown or kept: the value of a PWD (or
// PASSWORD) item is written "***", so "ODBC;DSN=x;UID=u;PWD=secret" reads
// "ODBC;DSN=x;UID=u;PWD=***". Everything else stays as it is.
class ConnectStringMask {
public:
    static QString mask(const QString& connect);
};

}  // namespace dao
