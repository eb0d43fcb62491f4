#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace testpeers {

// Builds the token streams a SQL Server sends back (TDS 7.2 and later
// layouts), little-endian unless a field says otherwise.
class TdsTokenWriter {
public:
    static constexpr std::uint8_t kLoginAck = 0xAD;
    static constexpr std::uint8_t kError = 0xAA;
    static constexpr std::uint8_t kEnvChange = 0xE3;
    static constexpr std::uint8_t kColMetadata = 0x81;
    static constexpr std::uint8_t kRow = 0xD1;
    static constexpr std::uint8_t kDone = 0xFD;

    static constexpr std::uint16_t kDoneFinal = 0x0000;
    static constexpr std::uint16_t kDoneError = 0x0002;
    static constexpr std::uint16_t kDoneCount = 0x0010;
    static constexpr std::uint16_t kDoneAttention = 0x0020;
    static constexpr std::uint16_t kSelectCommand = 0x00C1;

    void loginAck(const QString& programName);
    void envChangeDatabase(const QString& database);
    void error(std::int32_t number, std::uint8_t severity, const QString& text,
               const QString& serverName);
    // A result set of one NVARCHAR column.
    void textColumn(const QString& columnName, const QStringList& rows);
    void done(std::uint16_t status, std::uint16_t command, std::uint64_t rowCount);

    const QByteArray& bytes() const { return bytes_; }

private:
    static QByteArray u16(std::uint16_t v);
    static QByteArray u32(std::uint32_t v);
    static QByteArray utf16(const QString& text);
    static QByteArray bVarchar(const QString& text);
    static QByteArray usVarchar(const QString& text);

    QByteArray bytes_;
};

}  // namespace testpeers
