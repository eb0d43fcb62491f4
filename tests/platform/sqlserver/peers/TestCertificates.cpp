#include "TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QCryptographicHash>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace testpeers {

namespace {

constexpr long kDay = 24 * 60 * 60;

struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(FILE* p) const { std::fclose(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Certificate = std::unique_ptr<X509, Free>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("TestCertificates: ") + what);
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, signed by `issuerKey` as
// `issuer` (itself when null).
Certificate make(EVP_PKEY* key, const char* commonName, long serial, X509* issuer,
                 EVP_PKEY* issuerKey, bool authority, const char* altNames) {
    Certificate certificate(X509_new());
    X509* c = certificate.get();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    X509_gmtime_adj(X509_getm_notBefore(c), -kDay);
    X509_gmtime_adj(X509_getm_notAfter(c), 30 * kDay);
    X509_set_pubkey(c, key);
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Skemvar Tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : c;
    X509_set_issuer_name(c, X509_get_subject_name(signer));
    if (authority) {
        addExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(c, signer, NID_ext_key_usage, "serverAuth");
        if (altNames) addExtension(c, signer, NID_subject_alt_name, altNames);
    }
    addExtension(c, signer, NID_subject_key_identifier, "hash");
    check(X509_sign(c, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return certificate;
}

std::unique_ptr<FILE, Free> open(const QString& path) {
    std::unique_ptr<FILE, Free> file(std::fopen(path.toLocal8Bit().constData(), "w"));
    check(file != nullptr, "cannot write a file");
    return file;
}

TestCertificates::Identity save(const QTemporaryDir& dir, const QString& name, X509* certificate,
                                EVP_PKEY* key, const char* commonName) {
    TestCertificates::Identity identity;
    identity.certificateFile = dir.filePath(name + QStringLiteral(".pem"));
    identity.keyFile = dir.filePath(name + QStringLiteral(".key"));
    check(PEM_write_X509(open(identity.certificateFile).get(), certificate) == 1, "write");
    check(PEM_write_PrivateKey(open(identity.keyFile).get(), key, nullptr, nullptr, 0, nullptr,
                               nullptr) == 1,
          "write key");
    unsigned char* der = nullptr;
    const int size = i2d_X509(certificate, &der);
    check(size > 0, "der");
    identity.der = QByteArray(reinterpret_cast<const char*>(der), size);
    OPENSSL_free(der);
    identity.subject = QStringLiteral("CN=%1,O=Skemvar Tests").arg(QLatin1String(commonName));
    return identity;
}

}  // namespace

const TestCertificates& TestCertificates::shared() {
    static const TestCertificates certificates;
    return certificates;
}

TestCertificates::TestCertificates() {
    check(dir_.isValid(), "no temporary folder");
    Key authorityKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    check(authorityKey && serverKey, "key generation");
    const char* authorityName = "Skemvar Test Authority";
    Certificate authority =
        make(authorityKey.get(), authorityName, 1, nullptr, nullptr, true, nullptr);
    authorityFile_ =
        save(dir_, QStringLiteral("authority"), authority.get(), authorityKey.get(), authorityName)
            .certificateFile;

    const char* issuedName = "sql.test";
    Certificate issued = make(serverKey.get(), issuedName, 2, authority.get(), authorityKey.get(),
                              false, "IP:127.0.0.1,DNS:localhost,DNS:sql.test");
    issued_ = save(dir_, QStringLiteral("issued"), issued.get(), serverKey.get(), issuedName);

    const char* otherName = "other.test";
    Certificate misnamed = make(serverKey.get(), otherName, 3, authority.get(), authorityKey.get(),
                                false, "DNS:other.test");
    misnamed_ = save(dir_, QStringLiteral("misnamed"), misnamed.get(), serverKey.get(), otherName);

    const char* fallbackName = "SSL_Self_Signed_Fallback";
    Certificate selfSigned =
        make(serverKey.get(), fallbackName, 4, nullptr, nullptr, false, nullptr);
    selfSigned_ =
        save(dir_, QStringLiteral("self-signed"), selfSigned.get(), serverKey.get(), fallbackName);
}

QString TestCertificates::fingerprint(const Identity& identity) {
    return QString::fromLatin1(
        QCryptographicHash::hash(identity.der, QCryptographicHash::Sha256).toHex(':').toUpper());
}

}  // namespace testpeers
