#include "tools/mkmdb/OfficeEncryptor.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <optional>

#include "tools/mkmdb/ByteWriter.h"
#include "tools/mkmdb/JetWriterFormat.h"
#include "tools/mkmdb/Rc4.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {

constexpr char kAceEngineName[] = "Standard ACE DB";
constexpr uint8_t kVersionAce12 = 0x02;  // Access 2007
constexpr uint8_t kVersionAce14 = 0x03;  // Access 2010
constexpr int kStructureOffset = 0x299;

constexpr int kSpinCount = 1000;
// Office encryption hashes at most 255 UTF-16 code units of a password; the
// reader cuts a longer one there, so a longer one would not open the file.
constexpr int kMaxPasswordChars = 255;
constexpr int kAesKeyBytes = 32;
constexpr int kAesBlock = 16;
constexpr char kVerifierInputBlock[] = "\xfe\xa7\xd2\x76\x3b\x4b\x9e\x79";
constexpr char kVerifierValueBlock[] = "\xd7\xaa\x0f\x6d\x30\x61\x34\x4e";
constexpr char kKeyValueBlock[] = "\x14\x6e\x0b\xe7\xab\xac\xd0\xd6";

constexpr uint32_t kFlagCryptoApi = 0x04;
constexpr uint32_t kFlagDocProps = 0x08;
constexpr uint32_t kFlagAes = 0x20;
constexpr uint32_t kAlgorithmRc4 = 0x6801;
constexpr uint32_t kAlgorithmAes128 = 0x660E;
constexpr uint32_t kHashSha1 = 0x8004;
constexpr uint32_t kProviderRc4 = 1;
constexpr uint32_t kProviderAes = 0x18;
constexpr int kStandardSpinCount = 50000;

// The AES "standard" schemes: key size and whether the standard form (the
// AES flag, spins) or the form with compatibility off.
struct AesForm {
    int keyBits = 0;
    bool standard = false;
};

std::optional<AesForm> aesForm(AceEncryption scheme) {
    switch (scheme) {
        case AceEncryption::AesStandard128:
            return AesForm{128, true};
        case AceEncryption::AesStandard192:
            return AesForm{192, true};
        case AceEncryption::AesStandard256:
            return AesForm{256, true};
        case AceEncryption::AesCompatibilityOff128:
            return AesForm{128, false};
        case AceEncryption::AesCompatibilityOff192:
            return AesForm{192, false};
        case AceEncryption::AesCompatibilityOff256:
            return AesForm{256, false};
        default:
            return std::nullopt;
    }
}

const EVP_CIPHER* aesEcb(int keyBits) {
    return keyBits == 128   ? EVP_aes_128_ecb()
           : keyBits == 192 ? EVP_aes_192_ecb()
                            : EVP_aes_256_ecb();
}

QByteArray hash(const EVP_MD* md, const QByteArray& a, const QByteArray& b = QByteArray()) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> c(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    QByteArray out(EVP_MD_get_size(md), '\0');
    unsigned int n = 0;
    if (!c || EVP_DigestInit_ex(c.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(c.get(), a.constData(), size_t(a.size())) != 1 ||
        EVP_DigestUpdate(c.get(), b.constData(), size_t(b.size())) != 1 ||
        EVP_DigestFinal_ex(c.get(), reinterpret_cast<unsigned char*>(out.data()), &n) != 1)
        throw WriteError(QStringLiteral("OpenSSL could not hash"));
    return out;
}

// AES without padding; `iv` is ignored by ECB.
void aesEncrypt(const EVP_CIPHER* cipher, const QByteArray& key, const QByteArray& iv, char* data,
                int length) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> c(EVP_CIPHER_CTX_new(),
                                                                      &EVP_CIPHER_CTX_free);
    auto* d = reinterpret_cast<unsigned char*>(data);
    int n = 0;
    int m = 0;
    if (!c ||
        EVP_EncryptInit_ex(
            c.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
            iv.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.constData())) != 1 ||
        EVP_CIPHER_CTX_set_padding(c.get(), 0) != 1 ||
        EVP_EncryptUpdate(c.get(), d, &n, d, length) != 1 ||
        EVP_EncryptFinal_ex(c.get(), d + n, &m) != 1)
        throw WriteError(QStringLiteral("OpenSSL could not encrypt"));
}

void aes256CbcEncrypt(const QByteArray& key, const QByteArray& iv, char* data, int length) {
    aesEncrypt(EVP_aes_256_cbc(), key, iv, data, length);
}

QByteArray utf16(const QString& text) {
    QByteArray out;
    for (QChar c : text) ByteWriter::append16(out, c.unicode());
    return out;
}

QByteArray le32(uint32_t v) {
    QByteArray out(4, '\0');
    ByteWriter::put32(out, 0, v);
    return out;
}

QByteArray fixedBytes(int length, uint8_t seed) {
    QByteArray out(length, '\0');
    for (int i = 0; i < length; ++i) out[i] = char(uint8_t(seed + 37 * i));
    return out;
}

QByteArray fitted(QByteArray b, int length) {
    b = b.left(length);
    while (b.size() < length) b.append(char(0x36));
    return b;
}

QByteArray agileStructure(const QString& password, const QByteArray& keySalt,
                          const QByteArray& dataKey) {
    const EVP_MD* md = EVP_sha512();
    const QByteArray salt = fixedBytes(16, 0x5B);
    QByteArray h = hash(md, salt, utf16(password));
    for (int i = 0; i < kSpinCount; ++i) h = hash(md, le32(uint32_t(i)), h);
    auto encrypt = [&](const char* block, QByteArray value) {
        const QByteArray key = fitted(hash(md, h, QByteArray(block, 8)), kAesKeyBytes);
        value = fitted(value, int((value.size() + kAesBlock - 1) / kAesBlock * kAesBlock));
        aes256CbcEncrypt(key, salt, value.data(), int(value.size()));
        return value.toBase64();
    };
    const QByteArray verifier = fixedBytes(16, 0xA1);
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<encryption xmlns=\"http://schemas.microsoft.com/office/2006/encryption\" "
        "xmlns:p=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\">"
        "<keyData saltSize=\"16\" blockSize=\"16\" keyBits=\"256\" hashSize=\"64\" "
        "cipherAlgorithm=\"AES\" cipherChaining=\"ChainingModeCBC\" hashAlgorithm=\"SHA512\" "
        "saltValue=\"" +
        keySalt.toBase64() +
        "\"/><keyEncryptors><keyEncryptor "
        "uri=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\">"
        "<p:encryptedKey spinCount=\"" +
        QByteArray::number(kSpinCount) +
        "\" saltSize=\"16\" blockSize=\"16\" keyBits=\"256\" hashSize=\"64\" "
        "cipherAlgorithm=\"AES\" cipherChaining=\"ChainingModeCBC\" hashAlgorithm=\"SHA512\" "
        "saltValue=\"" +
        salt.toBase64() + "\" encryptedVerifierHashInput=\"" +
        encrypt(kVerifierInputBlock, verifier) + "\" encryptedVerifierHashValue=\"" +
        encrypt(kVerifierValueBlock, hash(md, verifier)) + "\" encryptedKeyValue=\"" +
        encrypt(kKeyValueBlock, dataKey) + "\"/></keyEncryptor></keyEncryptors></encryption>";
    QByteArray s;
    ByteWriter::append16(s, 4);
    ByteWriter::append16(s, 4);
    ByteWriter::append32(s, 0x40);
    return s + xml;
}

QByteArray rc4Key(const QByteArray& baseHash, uint32_t block, int keyBits) {
    QByteArray key = hash(EVP_sha1(), baseHash, le32(block)).left(keyBits / 8);
    if (keyBits == 40) key = key.leftJustified(16, '\0');
    return key;
}

QByteArray rc4Structure(const QByteArray& baseHash, const QByteArray& salt, bool baseProvider) {
    const int keyBits = baseProvider ? 40 : 128;
    const QString provider = baseProvider
                                 ? QStringLiteral("Microsoft Base Cryptographic Provider v1.0")
                                 : QStringLiteral("Microsoft Enhanced Cryptographic Provider v1.0");
    QByteArray header;
    ByteWriter::append32(header, kFlagCryptoApi);
    ByteWriter::append32(header, 0);  // size of extra data
    ByteWriter::append32(header, kAlgorithmRc4);
    ByteWriter::append32(header, kHashSha1);
    ByteWriter::append32(header, baseProvider ? 0 : uint32_t(keyBits));
    ByteWriter::append32(header, kProviderRc4);
    ByteWriter::append32(header, 0);
    ByteWriter::append32(header, 0);
    header += utf16(provider);
    ByteWriter::append16(header, 0);

    QByteArray verifier = fixedBytes(16, 0x3C);
    QByteArray verifierHash = hash(EVP_sha1(), verifier);
    const QByteArray key = rc4Key(baseHash, 0, keyBits);
    QByteArray stream = verifier + verifierHash;
    Rc4::apply(reinterpret_cast<const uint8_t*>(key.constData()), int(key.size()), stream.data(),
               int(stream.size()));

    QByteArray s;
    ByteWriter::append16(s, 4);
    ByteWriter::append16(s, 2);
    ByteWriter::append32(s, kFlagCryptoApi);
    ByteWriter::append32(s, uint32_t(header.size()));
    s += header;
    ByteWriter::append32(s, uint32_t(salt.size()));
    s += salt;
    s += stream.left(16);
    ByteWriter::append32(s, uint32_t(verifierHash.size()));
    s += stream.mid(16);
    return s;
}

// CryptoAPI's CryptDeriveKey over SHA-1: the hash of (spun hash + block),
// XORed into 64 bytes of 0x36 and of 0x5C, each hashed, the two joined.
QByteArray standardKey(const QByteArray& spunHash, uint32_t block, int keyBits) {
    const QByteArray f = hash(EVP_sha1(), spunHash, le32(block));
    QByteArray inner(64, char(0x36));
    QByteArray outer(64, char(0x5C));
    for (int i = 0; i < f.size(); ++i) {
        inner[i] = char(inner[i] ^ f[i]);
        outer[i] = char(outer[i] ^ f[i]);
    }
    return (hash(EVP_sha1(), inner) + hash(EVP_sha1(), outer)).left(keyBits / 8);
}

QByteArray aesStructure(const QByteArray& spunHash, const QByteArray& salt, AesForm form) {
    // The standard form sets the AES flag; Access with compatibility off
    // sets the document-properties flag instead and leaves AES to the cipher id.
    const uint32_t flags = kFlagCryptoApi | (form.standard ? kFlagAes : kFlagDocProps);
    QByteArray header;
    ByteWriter::append32(header, flags);
    ByteWriter::append32(header, 0);  // size of extra data
    ByteWriter::append32(header, kAlgorithmAes128 + uint32_t((form.keyBits - 128) / 64));
    ByteWriter::append32(header, kHashSha1);
    ByteWriter::append32(header, uint32_t(form.keyBits));
    ByteWriter::append32(header, kProviderAes);
    ByteWriter::append32(header, 0);
    ByteWriter::append32(header, 0);
    header += utf16(QStringLiteral("Microsoft Enhanced RSA and AES Cryptographic Provider"));
    ByteWriter::append16(header, 0);

    // Verifier and its hash (padded to two blocks) under the key of block 0.
    QByteArray verifier = fixedBytes(16, 0x3C);
    const QByteArray verifierHash = hash(EVP_sha1(), verifier);
    QByteArray encryptedHash = verifierHash.leftJustified(2 * kAesBlock, '\0');
    const QByteArray key = standardKey(spunHash, 0, form.keyBits);
    aesEncrypt(aesEcb(form.keyBits), key, QByteArray(), verifier.data(), int(verifier.size()));
    aesEncrypt(aesEcb(form.keyBits), key, QByteArray(), encryptedHash.data(),
               int(encryptedHash.size()));

    QByteArray s;
    ByteWriter::append16(s, 4);
    ByteWriter::append16(s, 2);
    ByteWriter::append32(s, flags);
    ByteWriter::append32(s, uint32_t(header.size()));
    s += header;
    ByteWriter::append32(s, uint32_t(salt.size()));
    s += salt;
    s += verifier;
    ByteWriter::append32(s, uint32_t(verifierHash.size()));
    s += encryptedHash;
    return s;
}

}  // namespace

void OfficeEncryptor::apply(QByteArray& file, AceEncryption scheme, const QString& password,
                            uint32_t databaseKey) {
    if (scheme == AceEncryption::None) return;
    const JetWriterFormat& f = kJet4Format;
    const int pageSize = f.pageSize;
    if (databaseKey == 0 || file.size() < pageSize || file.size() % pageSize != 0)
        throw WriteError(QStringLiteral("an encrypted file needs a database key and whole pages"));
    if (password.size() > kMaxPasswordChars)
        throw WriteError(QStringLiteral("database password of %1 characters: Office encryption "
                                        "holds at most %2")
                             .arg(password.size())
                             .arg(kMaxPasswordChars));
    const std::optional<AesForm> aes = aesForm(scheme);

    // Page 0: an ACE header carrying the database key (inside the masked region).
    std::memcpy(file.data() + jet::kEngineNameOffset, kAceEngineName, sizeof kAceEngineName);
    file[jet::kVersionOffset] =
        char(scheme == AceEncryption::Agile || aes ? kVersionAce14 : kVersionAce12);
    char* region = file.data() + f.headerMaskOffset;
    Rc4::apply(jet::kHeaderMaskKey, sizeof jet::kHeaderMaskKey, region, f.headerMaskLength);
    QByteArray key = le32(databaseKey);
    std::memcpy(file.data() + f.headerDatabaseKeyOffset, key.constData(), 4);
    Rc4::apply(jet::kHeaderMaskKey, sizeof jet::kHeaderMaskKey, region, f.headerMaskLength);

    const QByteArray salt = fixedBytes(16, 0x11);
    const QByteArray dataKey = fixedBytes(kAesKeyBytes, 0x77);
    const QByteArray baseHash = hash(EVP_sha1(), salt, utf16(password));
    QByteArray spunHash = baseHash;
    if (aes && aes->standard) {
        for (int i = 0; i < kStandardSpinCount; ++i)
            spunHash = hash(EVP_sha1(), le32(uint32_t(i)), spunHash);
    }
    const QByteArray structure =
        scheme == AceEncryption::Agile ? agileStructure(password, salt, dataKey)
        : aes                          ? aesStructure(spunHash, salt, *aes)
              : rc4Structure(baseHash, salt, scheme == AceEncryption::Rc4CryptoApiBaseProvider);
    if (kStructureOffset + 2 + structure.size() > pageSize)
        throw WriteError(QStringLiteral("the encryption structure does not fit on page 0"));
    ByteWriter::put16(file, kStructureOffset, uint16_t(structure.size()));
    std::memcpy(file.data() + kStructureOffset + 2, structure.constData(),
                size_t(structure.size()));

    const int keyBits = scheme == AceEncryption::Rc4CryptoApiBaseProvider ? 40 : 128;
    for (int n = 1; n < file.size() / pageSize; ++n) {
        char* page = file.data() + qsizetype(n) * pageSize;
        const uint32_t block = databaseKey ^ uint32_t(n);
        if (scheme == AceEncryption::Agile) {
            const QByteArray iv = fitted(hash(EVP_sha512(), salt, le32(block)), kAesBlock);
            aes256CbcEncrypt(dataKey, iv, page, pageSize);
        } else if (aes) {
            aesEncrypt(aesEcb(aes->keyBits), standardKey(spunHash, block, aes->keyBits),
                       QByteArray(), page, pageSize);
        } else {
            const QByteArray k = rc4Key(baseHash, block, keyBits);
            Rc4::apply(reinterpret_cast<const uint8_t*>(k.constData()), int(k.size()), page,
                       pageSize);
        }
    }
}

}  // namespace mkmdb
