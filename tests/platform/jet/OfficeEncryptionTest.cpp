// Office-encrypted Access 2007+ files: the OpenSSL primitives against
// published test vectors, builder-made encrypted files of each scheme,
// damaged and unknown encryption structures, and the real files in
// ../shared where a checkout has them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <utility>
#include <vector>

#include "platform/jet/AesCipher.h"
#include "platform/jet/AgileDecryptor.h"
#include "platform/jet/Base64.h"
#include "platform/jet/CryptoApiHeader.h"
#include "platform/jet/DatabaseHeader.h"
#include "platform/jet/DecryptingPageSource.h"
#include "platform/jet/Digest.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/MemoryPageSource.h"
#include "platform/jet/PageChannel.h"
#include "platform/jet/Rc4.h"
#include "platform/jet/StandardDecryptor.h"
#include "tests/platform/jet/JetFixtures.h"
#include "tools/mkmdb/DatabaseWriter.h"
#include "tools/mkmdb/WriteError.h"

using jet::JetError;
using mkmdb::AceEncryption;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

TEST(OfficeCryptoPrimitives, PublishedTestVectors) {
    // FIPS 180-2 examples.
    EXPECT_EQ(jet::Digest::of(jet::Digest::Algorithm::Sha1, "abc"),
              hex("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(jet::Digest::of(jet::Digest::Algorithm::Sha256, "ab", "c"),
              hex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(jet::Digest::of(jet::Digest::Algorithm::Sha512, "abc"),
              hex("ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                  "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"));
    // One Digest object hashes message after message.
    jet::Digest d(jet::Digest::Algorithm::Sha1);
    EXPECT_EQ(d.add("x").result().size(), 20);
    EXPECT_EQ(d.add("a").add("bc").result(), hex("a9993e364706816aba3e25717850c26c9cd0d89d"));

    // NIST SP 800-38A, F.2.2 (AES-128-CBC), F.2.6 (AES-256-CBC), F.3.8 (CFB8).
    const QByteArray iv = hex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = hex("6bc1bee22e409f96e93d7e117393172a");
    EXPECT_EQ(jet::AesCipher::decrypted(jet::AesCipher::Chaining::Cbc,
                                        hex("2b7e151628aed2a6abf7158809cf4f3c"), iv,
                                        hex("7649abac8119b246cee98e9b12e9197d")),
              plain);
    EXPECT_EQ(jet::AesCipher::decrypted(
                  jet::AesCipher::Chaining::Cbc,
                  hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"), iv,
                  hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6")),
              plain);
    // F.1.1 and F.1.5 (AES-128-ECB, AES-256-ECB): no IV.
    EXPECT_EQ(jet::AesCipher::decrypted(jet::AesCipher::Chaining::Ecb,
                                        hex("2b7e151628aed2a6abf7158809cf4f3c"), {},
                                        hex("3ad77bb40d7a3660a89ecaf32466ef97")),
              plain);
    EXPECT_EQ(jet::AesCipher::decrypted(
                  jet::AesCipher::Chaining::Ecb,
                  hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"), {},
                  hex("f3eed1bdb5d2a03c064b5a7e3db181f8")),
              plain);
    EXPECT_EQ(jet::AesCipher::decrypted(jet::AesCipher::Chaining::Cfb8,
                                        hex("2b7e151628aed2a6abf7158809cf4f3c"), iv,
                                        hex("3b79424c9c0dd436bace9e0ed4586a4f32b9")),
              hex("6bc1bee22e409f96e93d7e117393172aae2d"));

    // RFC 6229, 40-bit key 0x0102030405, keystream at offset 0.
    const std::uint8_t key[] = {1, 2, 3, 4, 5};
    QByteArray stream(16, '\0');
    jet::Rc4(key, sizeof key)
        .apply(reinterpret_cast<std::uint8_t*>(stream.data()), static_cast<std::size_t>(16));
    EXPECT_EQ(stream, hex("b2396305f03dc027ccc3524a0a1118a8"));

    // RFC 4648, section 10.
    const std::pair<const char*, const char*> base64[] = {{"", ""},
                                                          {"f", "Zg=="},
                                                          {"fo", "Zm8="},
                                                          {"foo", "Zm9v"},
                                                          {"foob", "Zm9vYg=="},
                                                          {"fooba", "Zm9vYmE="},
                                                          {"foobar", "Zm9vYmFy"}};
    for (const auto& [text, encoded] : base64) {
        EXPECT_EQ(jet::Base64::decode(encoded), QByteArray(text)) << encoded;
        EXPECT_EQ(jet::Base64::encode(text), QByteArray(encoded)) << text;
    }
    EXPECT_EQ(jet::Base64::decode("Zm9v\nYmFy"), QByteArray("foobar"));
    for (const char* bad : {"Zm9v!mFy", "Zm9vY", "Zm=v"}) {
        EXPECT_FALSE(jet::Base64::decode(bad).has_value()) << bad;
    }
}

// The agile key derivation, against values computed independently (Python's
// hashlib): SHA-512 with Office's 100000 rounds, and SHA-1 where the 20-byte
// hash is padded with 0x36 to a 32-byte key.
TEST(OfficeCryptoPrimitives, AgileKeyDerivation) {
    QByteArray salt;
    for (int i = 0; i < 16; ++i) salt.append(static_cast<char>(i));
    const QByteArray keyBlock = hex("146e0be7abacd0d6");
    const QByteArray h512 = jet::AgileDecryptor::passwordHash(jet::Digest::Algorithm::Sha512, salt,
                                                              QStringLiteral("password"), 100000);
    EXPECT_EQ(h512, hex("1ad01f49b8624c85ce0ef4567d6263b7471c96e236a36348cb97d19f28b2d0e4"
                        "409eb199696c7d049ebfb21846cc26dc3f399d0218ff82a082a1b4f02829a8a3"));
    EXPECT_EQ(jet::AgileDecryptor::blockKey(jet::Digest::Algorithm::Sha512, h512, keyBlock, 32),
              hex("4d1c214957aef6046862418d5692e6a7602a2db400ce0bcf44c515b1b5b4cf6d"));
    const QByteArray h1 = jet::AgileDecryptor::passwordHash(jet::Digest::Algorithm::Sha1, salt,
                                                            QStringLiteral("password"), 50000);
    EXPECT_EQ(h1, hex("1b5972284eab6481eb6565a0985b334b3e65e041"));
    EXPECT_EQ(jet::AgileDecryptor::blockKey(jet::Digest::Algorithm::Sha1, h1, keyBlock, 32),
              hex("b863b1fa8b331cb9cb770f306f5be240a93caaba363636363636363636363636"));
}

// The key derivation of "standard" encryption, against values computed
// independently (Python's hashlib): both spin counts, block 0 (the
// verifier's) and a page's block, each AES key size.
TEST(OfficeCryptoPrimitives, StandardKeyDerivation) {
    using jet::StandardDecryptor;
    QByteArray salt;
    for (int i = 0; i < 16; ++i) salt.append(static_cast<char>(i));
    const QByteArray zero(4, '\0');
    const QByteArray page5 = jet::PageDecryptor::pageBlock(0x4D2A91C3, 5);
    const QByteArray off = StandardDecryptor::passwordHash(
        salt, QStringLiteral("password"), StandardDecryptor::kCompatibilityOffSpinCount);
    EXPECT_EQ(off, hex("02567da0e515102aa0fcab5eddbd404e15c96096"));
    EXPECT_EQ(StandardDecryptor::blockKey(off, zero, 16), hex("76dc2d14d9aba4e128eb6f16c086ba58"));
    EXPECT_EQ(StandardDecryptor::blockKey(off, page5, 32),
              hex("d5e16865571edc3793bd3890eb8f8b61b7b6ad42713c29d57883a89d7fc747f8"));
    const QByteArray standard = StandardDecryptor::passwordHash(
        salt, QStringLiteral("password"), StandardDecryptor::kStandardSpinCount);
    EXPECT_EQ(standard, hex("1b5972284eab6481eb6565a0985b334b3e65e041"));
    EXPECT_EQ(StandardDecryptor::blockKey(standard, zero, 16),
              hex("de5451b9dc3fcb383792cbeec80b6bc3"));
    EXPECT_EQ(StandardDecryptor::blockKey(standard, page5, 24),
              hex("f0ed496087a58956851a9d8145cf16fe598b4c1b909b669c"));
}

// The password with a character outside Latin-1, as the key derivation
// hashes UTF-16.
const QString kPassword = QString::fromUtf8("Sesam \xc3\xb6\x66\x66ne \xe2\x82\xac");

QByteArray encryptedFixture(AceEncryption scheme) {
    mkmdb::DatabaseDesc desc = jettest::fixtureDesc(mkmdb::JetVersion::Jet4);
    desc.aceEncryption = scheme;
    desc.password = kPassword;
    return mkmdb::buildDatabase(desc);
}

// Every failure names the file and never carries the password.
void expectFailure(const QByteArray& bytes, const QString& password, JetError::Kind kind,
                   const QString& mentions) {
    const QString name = QStringLiteral("encrypted.accdb");
    try {
        jettest::openBytes(bytes, name, password);
        ADD_FAILURE() << "opened; expected " << mentions.toStdString();
    } catch (const JetError& e) {
        EXPECT_EQ(e.kind(), kind) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(mentions)) << e.text().toStdString();
        if (kind != JetError::Kind::WrongPassword) {
            EXPECT_TRUE(e.text().contains(name)) << e.text().toStdString();
        }
        if (!password.isEmpty()) {
            EXPECT_FALSE(e.text().contains(password));
        }
    }
}

class OfficeEncryptedFileTest : public ::testing::TestWithParam<AceEncryption> {};

TEST_P(OfficeEncryptedFileTest, OpensWithThePasswordOnly) {
    const QByteArray bytes = encryptedFixture(GetParam());
    auto db = jettest::openBytes(bytes, QStringLiteral("encrypted.accdb"), kPassword);
    EXPECT_EQ(db->header().format().version, jet::JetFormat::Version::Ace);
    EXPECT_TRUE(db->header().officeEncrypted());
    EXPECT_NE(jettest::entry(*db, QStringLiteral("Customers")), nullptr);
    EXPECT_NO_THROW(jettest::walkAll(*db));

    for (const QString& wrong : {QString(), kPassword.toLower(), kPassword + QLatin1Char(' '),
                                 kPassword.left(kPassword.size() - 1)}) {
        expectFailure(bytes, wrong, JetError::Kind::WrongPassword,
                      QStringLiteral("Not a valid password."));
    }
}

// Office encryption holds passwords of at most 255 characters: the builder
// and the reader agree on the limit, and the builder refuses a longer one
// instead of writing a file its own password does not open.
TEST_P(OfficeEncryptedFileTest, TheLongestPasswordOpensALongerOneIsRefusedByTheBuilder) {
    mkmdb::DatabaseDesc desc = jettest::fixtureDesc(mkmdb::JetVersion::Jet4);
    desc.aceEncryption = GetParam();
    const QString longest = kPassword.repeated(30).left(255);
    desc.password = longest;
    const QByteArray bytes = mkmdb::buildDatabase(desc);
    EXPECT_NO_THROW(jettest::openBytes(bytes, QStringLiteral("long.accdb"), longest));
    expectFailure(bytes, longest.left(254), JetError::Kind::WrongPassword,
                  QStringLiteral("Not a valid password."));

    desc.password = longest + QLatin1Char('x');
    try {
        mkmdb::buildDatabase(desc);
        ADD_FAILURE() << "a 256-character password was accepted";
    } catch (const mkmdb::WriteError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("database password of 256 characters: Office "
                                           "encryption holds at most 255"));
    }
}

TEST_P(OfficeEncryptedFileTest, ReadsThatCrossPagesMatchWholePages) {
    const QByteArray bytes = encryptedFixture(GetParam());
    auto source = jet::DecryptingPageSource::open(
        std::make_unique<jet::MemoryPageSource>(QStringLiteral("e.accdb"), bytes), kPassword);
    ASSERT_TRUE(source->decrypts());
    const std::size_t page = 4096;
    QByteArray whole(static_cast<qsizetype>(3 * page), '\0');
    source->read(0, whole.data(), 3 * page);
    EXPECT_EQ(whole.left(static_cast<qsizetype>(page)), bytes.left(static_cast<qsizetype>(page)));
    EXPECT_EQ(whole[2 * page], char(jet::page::kTableDefinition));  // the catalog's definition
    for (std::size_t start : {page - 7, 2 * page - 100, page + 13}) {
        QByteArray part(300, '\0');
        source->read(start, part.data(), 300);
        EXPECT_EQ(part, whole.mid(static_cast<qsizetype>(start), 300)) << start;
    }
}

const std::pair<AceEncryption, const char*> kSchemes[] = {
    {AceEncryption::Agile, "Agile"},
    {AceEncryption::Rc4CryptoApi, "Rc4CryptoApi"},
    {AceEncryption::Rc4CryptoApiBaseProvider, "Rc4CryptoApiBaseProvider"},
    {AceEncryption::AesStandard128, "AesStandard128"},
    {AceEncryption::AesStandard192, "AesStandard192"},
    {AceEncryption::AesStandard256, "AesStandard256"},
    {AceEncryption::AesCompatibilityOff128, "AesCompatibilityOff128"},
    {AceEncryption::AesCompatibilityOff192, "AesCompatibilityOff192"},
    {AceEncryption::AesCompatibilityOff256, "AesCompatibilityOff256"},
};

INSTANTIATE_TEST_SUITE_P(Schemes, OfficeEncryptedFileTest, ::testing::ValuesIn([] {
                             std::vector<AceEncryption> all;
                             for (const auto& [scheme, name] : kSchemes) all.push_back(scheme);
                             return all;
                         }()),
                         [](const auto& info) {
                             for (const auto& [scheme, name] : kSchemes) {
                                 if (scheme == info.param) return std::string(name);
                             }
                             return std::string("Unnamed");
                         });

constexpr int kStructure = 0x299;

// The encryption structure of page 0 (without its length word).
QByteArray structureOf(const QByteArray& bytes) {
    const int length = static_cast<std::uint8_t>(bytes[kStructure]) |
                       (static_cast<std::uint8_t>(bytes[kStructure + 1]) << 8);
    return bytes.mid(kStructure + 2, length);
}

QByteArray withStructure(QByteArray bytes, const QByteArray& structure) {
    bytes[kStructure] = static_cast<char>(structure.size() & 0xFF);
    bytes[kStructure + 1] = static_cast<char>((structure.size() >> 8) & 0xFF);
    bytes.replace(kStructure + 2, structure.size(), structure);
    return bytes;
}

QByteArray put16(QByteArray s, int at, int value) {
    s[at] = static_cast<char>(value & 0xFF);
    s[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    return s;
}

QByteArray put32(QByteArray s, int at, std::uint32_t value) {
    return put16(put16(s, at, static_cast<int>(value & 0xFFFF)), at + 2,
                 static_cast<int>(value >> 16));
}

std::uint32_t u32(const QByteArray& s, int at) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<std::uint8_t>(s[at + k]);
    return v;
}

// Offsets in a CryptoAPI structure (from its version): the copy of the
// flags that picks the scheme, the header's cipher, hash and key size, and
// after the header the verifier's salt size, verifier and hash size.
constexpr int kFlags = 4;
constexpr int kCipher = 20;
constexpr int kHash = 24;
constexpr int kKeySize = 28;
int verifierAt(const QByteArray& s) {
    return 12 + static_cast<int>(u32(s, 8));
}
int encryptedVerifierAt(const QByteArray& s) {
    return verifierAt(s) + 4 + static_cast<int>(u32(s, verifierAt(s)));
}
int verifierHashSizeAt(const QByteArray& s) {
    return encryptedVerifierAt(s) + 16;
}

QByteArray flipped(QByteArray s, int at) {
    s[at] = static_cast<char>(s[at] ^ 0x01);
    return s;
}

QByteArray replaced(QByteArray s, const char* from, const char* to) {
    EXPECT_TRUE(s.contains(from)) << from;
    return s.replace(from, to);
}

TEST(OfficeEncryptionStructure, UnknownSchemesAndDamageAreNamed) {
    const QByteArray agile = encryptedFixture(AceEncryption::Agile);
    const QByteArray rc4 = encryptedFixture(AceEncryption::Rc4CryptoApi);
    const QByteArray aes = encryptedFixture(AceEncryption::AesStandard256);
    const QByteArray off = encryptedFixture(AceEncryption::AesCompatibilityOff256);
    const QByteArray a = structureOf(agile);
    const QByteArray r = structureOf(rc4);
    const QByteArray x = structureOf(aes);
    const QByteArray o = structureOf(off);
    using Kind = JetError::Kind;
    struct Case {
        const char* what;
        QByteArray bytes;
        Kind kind;
        QString mentions;
    };
    const Case cases[] = {
        {"extensible", withStructure(rc4, put16(r, 2, 3)), Kind::Encrypted,
         QStringLiteral("extensible Office encryption, version 4.3")},
        {"binary RC4", withStructure(rc4, put16(put16(r, 0, 1), 2, 1)), Kind::Encrypted,
         QStringLiteral("version 1.1")},
        {"unknown version", withStructure(rc4, put16(put16(r, 0, 9), 2, 9)), Kind::Encrypted,
         QStringLiteral("unknown Office encryption, version 9.9")},
        {"AES flag on an RC4 header", withStructure(rc4, put16(r, kFlags, 0x24)), Kind::Damaged,
         QStringLiteral("the AES flag is set but the cipher is RC4")},
        {"AES cipher on an RC4 verifier", withStructure(rc4, put16(r, kCipher, 0x660E)),
         Kind::Damaged, QStringLiteral("encrypted verifier hash is 20 bytes long, AES needs 32")},
        {"AES key size", withStructure(aes, put32(x, kKeySize, 128)), Kind::Damaged,
         QStringLiteral("gives AES-256 a key of 128 bits")},
        {"AES key size, compatibility off", withStructure(off, put32(o, kKeySize, 512)),
         Kind::Damaged, QStringLiteral("gives AES-256 a key of 512 bits")},
        {"RC4 under the AES flag", withStructure(aes, put32(x, kCipher, 0x6801)), Kind::Damaged,
         QStringLiteral("the AES flag is set but the cipher is RC4")},
        {"unknown cipher", withStructure(aes, put32(x, kCipher, 0x6611)), Kind::Encrypted,
         QStringLiteral("Office encryption 4.2 with the cipher 0x6611")},
        {"AES with another hash", withStructure(off, put32(o, kHash, 0x800C)), Kind::Encrypted,
         QStringLiteral("Office encryption 4.2 with the hash 0x800c")},
        {"verifier hash of 0 bytes", withStructure(aes, put32(x, verifierHashSizeAt(x), 0)),
         Kind::Damaged, QStringLiteral("the verifier's hash is 0 bytes long")},
        // SHA-1 gives 20 bytes: a shorter hash compared would let a wrong
        // password through now and then.
        {"verifier hash of 1 byte", withStructure(aes, put32(x, verifierHashSizeAt(x), 1)),
         Kind::Damaged, QStringLiteral("the verifier's hash is 1 bytes long, SHA-1 gives 20")},
        {"verifier hash of 19 bytes", withStructure(off, put32(o, verifierHashSizeAt(o), 19)),
         Kind::Damaged, QStringLiteral("the verifier's hash is 19 bytes long, SHA-1 gives 20")},
        {"RC4 verifier hash of 19 bytes", withStructure(rc4, put32(r, verifierHashSizeAt(r), 19)),
         Kind::Damaged, QStringLiteral("the verifier's hash is 19 bytes long, SHA-1 gives 20")},
        {"verifier hash of 21 bytes", withStructure(off, put32(o, verifierHashSizeAt(o), 21)),
         Kind::Damaged, QStringLiteral("the verifier's hash is 21 bytes long")},
        {"encrypted verifier hash cut", withStructure(aes, x.left(x.size() - 1)), Kind::Damaged,
         QStringLiteral("encrypted verifier hash is 31 bytes long, AES needs 32")},
        {"salt size past the structure", withStructure(off, put32(o, verifierAt(o), 0x1000)),
         Kind::Damaged, QStringLiteral("a salt of 4096 bytes")},
        // The copy of the flags decides the form, and with it the spin
        // count: the other form's key does not match the verifier. So does
        // a verifier with a changed byte.
        {"standard read without spins", withStructure(aes, put32(x, kFlags, 0x0C)),
         Kind::WrongPassword, QStringLiteral("Not a valid password.")},
        {"compatibility off read with spins", withStructure(off, put32(o, kFlags, 0x2C)),
         Kind::WrongPassword, QStringLiteral("Not a valid password.")},
        {"changed verifier", withStructure(off, flipped(o, encryptedVerifierAt(o) + 3)),
         Kind::WrongPassword, QStringLiteral("Not a valid password.")},
        {"changed verifier hash", withStructure(aes, flipped(x, verifierHashSizeAt(x) + 9)),
         Kind::WrongPassword, QStringLiteral("Not a valid password.")},
        {"other hash", withStructure(rc4, put16(r, 24, 0x8003)), Kind::Encrypted,
         QStringLiteral("hash 0x8003")},
        {"header too long", withStructure(rc4, put16(r, 8, 0x7000)), Kind::Damaged,
         QStringLiteral("encryption header")},
        {"RC4 key of 256 bits", withStructure(rc4, put16(r, 28, 256)), Kind::Damaged,
         QStringLiteral("key of 256 bits")},
        {"structure past the page", put16(rc4, kStructure, 0x0F00), Kind::Damaged,
         QStringLiteral("claims 3840 bytes")},
        {"agile reserved word", withStructure(agile, put16(a, 4, 0x41)), Kind::Damaged,
         QStringLiteral("agile encryption structure")},
        {"agile cipher", withStructure(agile, replaced(a, "\"AES\"", "\"DES\"")), Kind::Encrypted,
         QStringLiteral("cipher 'DES'")},
        {"agile hash", withStructure(agile, replaced(a, "\"SHA512\"", "\"SHA999\"")),
         Kind::Encrypted, QStringLiteral("hash 'SHA999'")},
        {"agile chaining", withStructure(agile, replaced(a, "ChainingModeCBC", "ChainingModeXTS")),
         Kind::Encrypted, QStringLiteral("chaining mode 'ChainingModeXTS'")},
        {"no keyData", withStructure(agile, replaced(a, "<keyData ", "<keyDatum ")), Kind::Damaged,
         QStringLiteral("no <keyData>")},
        {"not XML", withStructure(agile, replaced(a, "</encryption>", "</encryptiom>")),
         Kind::Damaged, QStringLiteral("not well-formed XML")},
        {"certificate only",
         withStructure(agile,
                       replaced(a, "keyEncryptor/password\">", "keyEncryptor/certificate\">")),
         Kind::Encrypted, QStringLiteral("without a password key encryptor")},
        {"spin count",
         withStructure(agile, replaced(a, "spinCount=\"1000\"", "spinCount=\"99999999\"")),
         Kind::Damaged, QStringLiteral("'spinCount' = '99999999'")},
        {"salt not base64", withStructure(agile, replaced(a, "saltValue=\"", "saltValue=\"*")),
         Kind::Damaged, QStringLiteral("'saltValue' that is not base64")},
        {"hash size", withStructure(agile, replaced(a, "hashSize=\"64\"", "hashSize=\"20\"")),
         Kind::Damaged, QStringLiteral("a hash of 20 bytes")},
        {"key bits", withStructure(agile, replaced(a, "keyBits=\"256\"", "keyBits=\"200\"")),
         Kind::Damaged, QStringLiteral("a key of 200 bits")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectFailure(c.bytes, kPassword, c.kind, c.mentions);
    }
}

TEST(OfficeEncryptionStructure, CutShortAtAnyLengthFailsCleanly) {
    for (AceEncryption scheme :
         {AceEncryption::Agile, AceEncryption::Rc4CryptoApi, AceEncryption::AesStandard192,
          AceEncryption::AesCompatibilityOff128}) {
        const QByteArray bytes = encryptedFixture(scheme);
        const int full = structureOf(bytes).size();
        for (int length = 0; length < full; length += (length < 200 ? 1 : 37)) {
            SCOPED_TRACE(length);
            try {
                jettest::openBytes(put16(bytes, kStructure, length), QStringLiteral("cut.accdb"),
                                   kPassword);
                ADD_FAILURE() << "a structure of " << length << " bytes opened";
            } catch (const JetError& e) {
                EXPECT_TRUE(e.text().contains(QStringLiteral("cut.accdb")) ||
                            e.kind() == JetError::Kind::WrongPassword)
                    << e.text().toStdString();
            }
        }
    }
}

TEST(OfficeEncryptionStructure, WithoutTheDecryptingSourceTheFileIsRefused) {
    // The page channel on its own cannot read an encrypted file; it says so.
    const QByteArray bytes = encryptedFixture(AceEncryption::Agile);
    jet::MemoryPageSource source(QStringLiteral("e.accdb"), bytes);
    EXPECT_TRUE(jet::DatabaseHeader::read(source).officeEncrypted());
    EXPECT_TRUE(jet::DatabaseHeader::read(source).password().isEmpty());
    try {
        jet::PageChannel channel(
            std::make_unique<jet::MemoryPageSource>(QStringLiteral("e.accdb"), bytes));
        ADD_FAILURE();
    } catch (const JetError& e) {
        EXPECT_EQ(e.kind(), JetError::Kind::Encrypted);
        EXPECT_TRUE(e.text().contains(QStringLiteral("'e.accdb'")));
    }
}

// Real Access files in ../shared beside the source tree (never copied into
// the tree): RC4 CryptoAPI 4.2, agile 4.4 and AES "standard" 4.2 as Access
// writes it with compatibility off, password "password".
QString realFile(const char* name) {
    const QString dir = QStringLiteral(SKEMVAR_SHARED_DIR "/realdata");
    const QString path = dir + QLatin1Char('/') + QString::fromLatin1(name);
    return QFile::exists(path) ? path : QString();
}

TEST(OfficeEncryptionRealFiles, RealEncryptedFilesOpenWithTheirPassword) {
    const std::pair<const char*, const char*> files[] = {
        {"ace-agile-encrypted.accdb", "Table1"},
        {"ace14-agile-encrypted.accdb", "Table1"},
        {"ace-aes-encrypted.accdb", "Table_One"},
    };
    for (const auto& [name, table] : files) {
        SCOPED_TRACE(name);
        const QString path = realFile(name);
        if (path.isEmpty()) GTEST_SKIP() << "no real database file " << name;
        auto db = jet::JetDatabase::openFile(path, QStringLiteral("password"));
        EXPECT_TRUE(db->header().officeEncrypted());
        EXPECT_NE(jettest::entry(*db, QString::fromLatin1(table)), nullptr);
        EXPECT_NO_THROW(jettest::walkAll(*db));
        for (const QString& wrong :
             {QString(), QStringLiteral("Password"), QStringLiteral("passwordx")}) {
            try {
                jet::JetDatabase::openFile(path, wrong);
                ADD_FAILURE() << "opened with " << wrong.toStdString();
            } catch (const JetError& e) {
                EXPECT_EQ(e.kind(), JetError::Kind::WrongPassword);
                EXPECT_EQ(e.text(), QStringLiteral("Not a valid password."));
            }
        }
    }
}

// The builder writes the form with compatibility off as Access does: the
// same flags, cipher, hash, key size, provider and sizes as the real file;
// only salt and verifier differ.
TEST(OfficeEncryptionRealFiles, BuilderWritesTheRealFilesAesLayout) {
    const QString path = realFile("ace-aes-encrypted.accdb");
    if (path.isEmpty()) GTEST_SKIP() << "no real database file ace-aes-encrypted.accdb";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray real = structureOf(file.read(4096));
    const QByteArray built = structureOf(encryptedFixture(AceEncryption::AesCompatibilityOff256));
    ASSERT_EQ(built.size(), real.size());
    EXPECT_EQ(built.left(verifierAt(built) + 4), real.left(verifierAt(real) + 4));
    EXPECT_EQ(u32(built, verifierHashSizeAt(built)), u32(real, verifierHashSizeAt(real)));
    const jet::CryptoApiHeader h = jet::CryptoApiHeader::parse(built, QStringLiteral("b.accdb"));
    EXPECT_EQ(h.algorithm, jet::CryptoApiHeader::kAlgorithmAes256);
    EXPECT_EQ(h.keySize, 256u);
    EXPECT_EQ(h.flags & jet::CryptoApiHeader::kFlagAes, 0u);
}

}  // namespace
