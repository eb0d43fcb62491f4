#include "TdsTokenWriter.h"

namespace testpeers {

namespace {
constexpr std::uint8_t kInterfaceSql = 1;
// TDS 7.4 as LOGINACK spells it, most significant byte first.
constexpr std::uint8_t kTds74[] = {0x74, 0x00, 0x00, 0x04};
constexpr std::uint8_t kProgramVersion[] = {16, 0, 0x10, 0x00};
constexpr std::uint8_t kEnvDatabase = 1;
constexpr std::uint8_t kTypeNVarChar = 0xE7;
constexpr std::uint16_t kSysnameBytes = 256;
// Latin1_General_CI_AS.
constexpr std::uint8_t kCollation[] = {0x09, 0x04, 0xD0, 0x00, 0x34};
}  // namespace

QByteArray TdsTokenWriter::u16(std::uint16_t v) {
    QByteArray b;
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
    return b;
}

QByteArray TdsTokenWriter::u32(std::uint32_t v) {
    return u16(v & 0xFFFF) + u16(v >> 16);
}

QByteArray TdsTokenWriter::utf16(const QString& text) {
    QByteArray b;
    for (QChar c : text) b += u16(c.unicode());
    return b;
}

QByteArray TdsTokenWriter::bVarchar(const QString& text) {
    return QByteArray(1, static_cast<char>(text.size())) + utf16(text);
}

QByteArray TdsTokenWriter::usVarchar(const QString& text) {
    return u16(static_cast<std::uint16_t>(text.size())) + utf16(text);
}

void TdsTokenWriter::loginAck(const QString& programName) {
    QByteArray body;
    body.append(static_cast<char>(kInterfaceSql));
    body.append(reinterpret_cast<const char*>(kTds74), sizeof kTds74);
    body += bVarchar(programName);
    body.append(reinterpret_cast<const char*>(kProgramVersion), sizeof kProgramVersion);
    bytes_.append(static_cast<char>(kLoginAck));
    bytes_ += u16(static_cast<std::uint16_t>(body.size())) + body;
}

void TdsTokenWriter::envChangeDatabase(const QString& database) {
    QByteArray body;
    body.append(static_cast<char>(kEnvDatabase));
    body += bVarchar(database) + bVarchar(QStringLiteral("master"));
    bytes_.append(static_cast<char>(kEnvChange));
    bytes_ += u16(static_cast<std::uint16_t>(body.size())) + body;
}

void TdsTokenWriter::error(std::int32_t number, std::uint8_t severity, const QString& text,
                           const QString& serverName) {
    QByteArray body = u32(static_cast<std::uint32_t>(number));
    body.append(static_cast<char>(1));  // state
    body.append(static_cast<char>(severity));
    body += usVarchar(text) + bVarchar(serverName) + bVarchar(QString()) + u32(1);
    bytes_.append(static_cast<char>(kError));
    bytes_ += u16(static_cast<std::uint16_t>(body.size())) + body;
}

void TdsTokenWriter::textColumn(const QString& columnName, const QStringList& rows) {
    bytes_.append(static_cast<char>(kColMetadata));
    bytes_ += u16(1);
    bytes_ += u32(0) + u16(0);  // user type, flags
    bytes_.append(static_cast<char>(kTypeNVarChar));
    bytes_ += u16(kSysnameBytes);
    bytes_.append(reinterpret_cast<const char*>(kCollation), sizeof kCollation);
    bytes_ += bVarchar(columnName);
    for (const QString& row : rows) {
        bytes_.append(static_cast<char>(kRow));
        const QByteArray value = utf16(row);
        bytes_ += u16(static_cast<std::uint16_t>(value.size())) + value;
    }
}

void TdsTokenWriter::done(std::uint16_t status, std::uint16_t command, std::uint64_t rowCount) {
    bytes_.append(static_cast<char>(kDone));
    bytes_ += u16(status) + u16(command) + u32(rowCount & 0xFFFFFFFF) + u32(rowCount >> 32);
}

}  // namespace testpeers
