#include "platform/jet/AgileDescriptor.h"

#include <QXmlStreamReader>
#include <optional>

#include "platform/jet/Base64.h"
#include "platform/jet/EncryptionError.h"

namespace jet {

namespace {

const QString kPasswordEncryptorUri =
    QStringLiteral("http://schemas.microsoft.com/office/2006/keyEncryptor/password");
constexpr int kMaxSaltSize = 65536;
constexpr int kAesBlockSize = 16;

// Reads the attributes of one element, failing with the element's name.
class Attributes {
public:
    Attributes(const QXmlStreamReader& xml, const QString& file)
        : attributes_(xml.attributes()),
          element_(QStringLiteral("<%1>").arg(xml.name().toString())),
          file_(file) {}

    QString text(const char* name) const {
        const QString key = QString::fromLatin1(name);
        if (!attributes_.hasAttribute(key)) {
            EncryptionError::damaged(
                file_, QStringLiteral("the descriptor's %1 has no '%2'").arg(element_, key));
        }
        return attributes_.value(key).toString();
    }

    std::uint32_t number(const char* name, std::uint32_t lowest, std::uint32_t highest) const {
        bool ok = false;
        const qulonglong v = text(name).trimmed().toULongLong(&ok);
        if (!ok || v < lowest || v > highest) {
            EncryptionError::damaged(file_,
                                     QStringLiteral("the descriptor's %1 has '%2' = '%3', which "
                                                    "is not a number from %4 to %5")
                                         .arg(element_, QString::fromLatin1(name), text(name))
                                         .arg(lowest)
                                         .arg(highest));
        }
        return static_cast<std::uint32_t>(v);
    }

    QByteArray base64(const char* name) const {
        const std::optional<QByteArray> bytes = Base64::decode(text(name).toLatin1());
        if (!bytes || bytes->isEmpty()) {
            EncryptionError::damaged(
                file_, QStringLiteral("the descriptor's %1 has a '%2' that is not base64")
                           .arg(element_, QString::fromLatin1(name)));
        }
        return *bytes;
    }

    const QString& element() const { return element_; }

private:
    QXmlStreamAttributes attributes_;
    QString element_;
    QString file_;
};

AgileDescriptor::Parameters readParameters(const Attributes& a, const QString& file) {
    AgileDescriptor::Parameters p;
    const QString cipher = a.text("cipherAlgorithm");
    if (cipher.trimmed().toUpper() != QLatin1String("AES")) {
        EncryptionError::unsupported(
            file, QStringLiteral("agile encryption using the cipher '%1'").arg(cipher));
    }
    const QString chaining = a.text("cipherChaining");
    if (chaining == QLatin1String("ChainingModeCBC")) {
        p.chaining = AesCipher::Chaining::Cbc;
    } else if (chaining == QLatin1String("ChainingModeCFB")) {
        p.chaining = AesCipher::Chaining::Cfb8;
    } else {
        EncryptionError::unsupported(
            file, QStringLiteral("agile encryption using the chaining mode '%1'").arg(chaining));
    }
    const QString hash = a.text("hashAlgorithm");
    const std::optional<Digest::Algorithm> algorithm = Digest::fromName(hash);
    if (!algorithm) {
        EncryptionError::unsupported(
            file, QStringLiteral("agile encryption using the hash '%1'").arg(hash));
    }
    p.hash = *algorithm;
    p.saltSize = static_cast<int>(a.number("saltSize", 1, kMaxSaltSize));
    p.blockSize = static_cast<int>(a.number("blockSize", 2, 4096));
    p.keyBits = static_cast<int>(a.number("keyBits", 8, 8192));
    p.hashSize = static_cast<int>(a.number("hashSize", 1, 1024));
    p.salt = a.base64("saltValue");
    if (p.blockSize != kAesBlockSize || !AesCipher::validKeyLength(p.keyBits / 8) ||
        p.keyBits % 8 != 0) {
        EncryptionError::damaged(file, QStringLiteral("the descriptor's %1 gives AES a block of "
                                                      "%2 bytes and a key of %3 bits")
                                           .arg(a.element())
                                           .arg(p.blockSize)
                                           .arg(p.keyBits));
    }
    if (p.hashSize != Digest::size(p.hash)) {
        EncryptionError::damaged(file, QStringLiteral("the descriptor's %1 gives %2 a hash of %3 "
                                                      "bytes")
                                           .arg(a.element(), Digest::name(p.hash))
                                           .arg(p.hashSize));
    }
    if (p.salt.size() != p.saltSize) {
        EncryptionError::damaged(file, QStringLiteral("the descriptor's %1 has a salt of %2 "
                                                      "bytes where it announces %3")
                                           .arg(a.element())
                                           .arg(p.salt.size())
                                           .arg(p.saltSize));
    }
    return p;
}

// An encrypted value must cover `needed` bytes in whole cipher blocks.
void checkEncrypted(const QByteArray& value, qsizetype needed, const char* name,
                    const AgileDescriptor::Parameters& p, const QString& file) {
    if (value.size() < needed || value.size() % p.blockSize != 0) {
        EncryptionError::damaged(file, QStringLiteral("the descriptor's '%1' is %2 bytes long")
                                           .arg(QString::fromLatin1(name))
                                           .arg(value.size()));
    }
}

}  // namespace

AgileDescriptor AgileDescriptor::parse(const QByteArray& xmlText, const QString& file) {
    AgileDescriptor d;
    bool haveKeyData = false;
    bool havePassword = false;
    bool sawEncryptor = false;
    bool inPasswordEncryptor = false;
    QXmlStreamReader xml(xmlText);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("encryption")) {
        EncryptionError::damaged(
            file, xml.hasError() ? QStringLiteral("the descriptor is not well-formed XML (%1)")
                                       .arg(xml.errorString())
                                 : QStringLiteral("the descriptor has no <encryption> element"));
    }
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("keyEncryptor")) inPasswordEncryptor = false;
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        ++depth;
        const Attributes a(xml, file);
        if (xml.name() == QLatin1String("keyData") && depth == 2) {
            d.keyData = readParameters(a, file);
            haveKeyData = true;
        } else if (xml.name() == QLatin1String("keyEncryptor")) {
            sawEncryptor = true;
            inPasswordEncryptor = a.text("uri") == kPasswordEncryptorUri;
        } else if (xml.name() == QLatin1String("encryptedKey") && inPasswordEncryptor &&
                   !havePassword) {
            d.password = readParameters(a, file);
            d.spinCount = a.number("spinCount", 0, kMaxSpinCount);
            d.encryptedVerifierHashInput = a.base64("encryptedVerifierHashInput");
            d.encryptedVerifierHashValue = a.base64("encryptedVerifierHashValue");
            d.encryptedKeyValue = a.base64("encryptedKeyValue");
            havePassword = true;
        }
    }
    if (xml.hasError()) {
        EncryptionError::damaged(
            file,
            QStringLiteral("the descriptor is not well-formed XML (%1)").arg(xml.errorString()));
    }
    if (!haveKeyData) {
        EncryptionError::damaged(file, QStringLiteral("the descriptor has no <keyData>"));
    }
    if (!havePassword) {
        if (sawEncryptor) {
            EncryptionError::unsupported(
                file, QStringLiteral("agile encryption without a password key encryptor"));
        }
        EncryptionError::damaged(file, QStringLiteral("the descriptor has no password key "
                                                      "encryptor"));
    }
    checkEncrypted(d.encryptedVerifierHashInput, d.password.saltSize, "encryptedVerifierHashInput",
                   d.password, file);
    checkEncrypted(d.encryptedVerifierHashValue, d.password.hashSize, "encryptedVerifierHashValue",
                   d.password, file);
    checkEncrypted(d.encryptedKeyValue, d.keyData.keyBits / 8, "encryptedKeyValue", d.password,
                   file);
    return d;
}

}  // namespace jet
