#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testpeers {

// Certificates made when the tests run, with OpenSSL: a test authority, a
// server certificate it issued for 127.0.0.1 and localhost, one it issued
// for another name, and a self-signed one as SQL Server makes when it has no
// other. The files live in a temporary folder for the life of the process;
// the tests trust the authority through the SQL Server options, never
// through the system's store.
class TestCertificates {
public:
    struct Identity {
        QString certificateFile;
        QString keyFile;
        QByteArray der;
        QString subject;
    };

    static const TestCertificates& shared();

    // The test authority's certificate (PEM).
    QString authorityFile() const { return authorityFile_; }
    const Identity& issued() const { return issued_; }
    const Identity& misnamed() const { return misnamed_; }
    const Identity& selfSigned() const { return selfSigned_; }

    // SHA-256 of a certificate as colon-separated upper-case pairs.
    static QString fingerprint(const Identity& identity);

private:
    TestCertificates();

    QTemporaryDir dir_;
    QString authorityFile_;
    Identity issued_;
    Identity misnamed_;
    Identity selfSigned_;
};

}  // namespace testpeers
