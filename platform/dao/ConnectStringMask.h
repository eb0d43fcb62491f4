#pragma once

#include <QString>

namespace dao {

// Hides the passwords of a connect string ("ODBC;DSN=x;UID=u;PWD=secret",
// ";DATABASE=path;PWD=secret", OLE DB's "Jet OLEDB:Database Password=...")
// before it is shown, written or kept anywhere: each password's value
// becomes "***" ("PWD=***"), whatever its length; the rest is left as it
// stands. A value in braces ("PWD={a;b}") is hidden whole. Masking a masked
// text changes nothing.
class ConnectStringMask {
public:
    static QString mask(const QString& connect);
    // Whether a key names a password (PWD, Password, "... Password"),
    // letter case ignored.
    static bool isPasswordKey(const QString& key);

    static constexpr char kMasked[] = "***";
};

}  // namespace dao
