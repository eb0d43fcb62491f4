#pragma once

#include <QString>
#include <cstdint>

namespace jet {

class PageSource;
struct JetFormat;

// What page 0 says about the file: its format, the code page of its text,
// the key its pages are encoded with, its creation date and its password.
class DatabaseHeader {
public:
    // Reads and checks page 0. Throws JetError: UnknownFormat for a file that
    // is no Jet/ACE database, Damaged for one cut short or when the fields
    // that tell whether there is a password are implausible (an impossible
    // creation date, or a password area that decodes to characters no
    // password has).
    static DatabaseHeader read(const PageSource& source);

    const JetFormat& format() const { return *format_; }
    std::uint8_t versionByte() const { return versionByte_; }
    std::uint16_t codePage() const { return codePage_; }
    std::uint32_t databaseKey() const { return databaseKey_; }
    std::uint16_t sortOrder() const { return sortOrder_; }
    double creationDate() const { return creationDate_; }
    // An ACE file encrypted with its password (Office encryption): every
    // page but this one must be decrypted before it is read.
    bool officeEncrypted() const { return officeEncrypted_; }
    // The database password, empty when there is none (or when the file is
    // Office-encrypted, where the encryption itself checks the password).
    const QString& password() const { return password_; }

private:
    const JetFormat* format_ = nullptr;
    std::uint8_t versionByte_ = 0;
    std::uint16_t codePage_ = 0;
    std::uint32_t databaseKey_ = 0;
    std::uint16_t sortOrder_ = 0;
    double creationDate_ = 0.0;
    bool officeEncrypted_ = false;
    QString password_;
};

}  // namespace jet
