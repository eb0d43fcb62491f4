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

    // A fingerprint of the passwords of a connect string (their keys and
    // values, in order), so that two connect strings that mask alike can be
    // told apart when only a password changed; empty when it has none.
    // It is an HMAC-SHA-256 keyed with random bytes drawn once per process
    // and kept in memory only: the same password gives the same
    // fingerprint within one run and an unrelated one in the next, so a
    // fingerprint written anywhere would say nothing, and none is. It
    // never leaves the process (no report or snapshot holds it).
    static QString passwordFingerprint(const QString& connect);

    static constexpr char kMasked[] = "***";
};

}  // namespace dao
