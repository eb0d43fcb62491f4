#include "platform/jet/DatabaseHeader.h"

#include <QByteArray>
#include <cmath>
#include <limits>

#include "platform/jet/ByteView.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetFormat.h"
#include "platform/jet/PageSource.h"
#include "platform/jet/Rc4.h"
#include "platform/jet/TextDecoder.h"

namespace jet {

namespace {

// The fixed key of the RC4 mask over the header block.
constexpr std::uint8_t kHeaderMaskKey[] = {0xC7, 0xDA, 0x39, 0x6B};
constexpr char kJetEngineName[] = "Standard Jet DB";
constexpr char kAceEngineName[] = "Standard ACE DB";
constexpr std::uint32_t kPasswordMaskSize = 4;
// What the text decoder gives for a byte its code page has no character for.
constexpr char16_t kNoCharacter = 0xFFFD;

[[noreturn]] void unknownFormat(const PageSource& source) {
    throw JetError(JetError::Kind::UnknownFormat,
                   QStringLiteral("Unrecognized database format '%1'.").arg(source.name()));
}

const JetFormat* formatFor(std::uint8_t version, bool ace) {
    if (!ace && version == header::kVersionJet3) return &JetFormat::jet3();
    if (!ace && version == header::kVersionJet4) return &JetFormat::jet4();
    if (ace && version >= header::kVersionAceFirst && version <= header::kVersionAceLast) {
        return &JetFormat::ace();
    }
    return nullptr;
}

// Jet 4 masks the password with the whole days of the creation date, a day
// count from 1899-12-30; a creation date before that day or after the last
// day Access can hold (9999-12-31) is damage, and then whether there is a
// password cannot be told.
constexpr double kFirstCreationDay = 0.0;
constexpr double kLastAccessDay = 2958466.0;  // exclusive

bool plausibleDate(double date) {
    return std::isfinite(date) && date >= kFirstCreationDay && date < kLastAccessDay;
}

// No password can be typed with control characters, lone surrogates or
// the non-characters U+FFFE and U+FFFF: a password area that decodes to any
// of them holds garbage.
bool plausiblePassword(const QString& password) {
    for (qsizetype k = 0; k < password.size(); ++k) {
        const QChar c = password.at(k);
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xFFFE || u == 0xFFFF) return false;
        if (c.isHighSurrogate()) {
            if (k + 1 >= password.size() || !password.at(k + 1).isLowSurrogate()) return false;
            ++k;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void damagedPassword(const PageSource& source, const QString& why) {
    throw JetError(JetError::Kind::Damaged,
                   QStringLiteral("Damaged database: '%1', page 0 (header): %2, so whether the "
                                  "database has a password cannot be told.")
                       .arg(source.name(), why));
}

QString decodePassword(const PageSource& source, const JetFormat& format, const ByteView& page,
                       std::uint16_t codePage, double creationDate) {
    QByteArray area = page.bytes(format.passwordOffset, format.passwordLength);
    QString password;
    if (format.unicodeText) {
        std::uint32_t days = 0;
        if (std::isfinite(creationDate) && creationDate >= 0 &&
            creationDate < static_cast<double>(std::numeric_limits<std::uint32_t>::max())) {
            days = static_cast<std::uint32_t>(creationDate);
        }
        for (qsizetype k = 0; k < area.size(); ++k) {
            area[k] = static_cast<char>(area[k] ^ ((days >> (8 * (k % kPasswordMaskSize))) & 0xFF));
        }
        qsizetype end = 0;
        while (end + 1 < area.size() && (area[end] != 0 || area[end + 1] != 0)) end += 2;
        password = TextDecoder::decodeUnicode(area.constData(), static_cast<std::uint32_t>(end));
        if (!password.isEmpty() && !plausibleDate(creationDate)) {
            damagedPassword(source, QStringLiteral("the creation date that masks the password "
                                                   "is implausible (%1)")
                                        .arg(creationDate));
        }
    } else {
        qsizetype end = area.indexOf('\0');
        if (end < 0) end = area.size();
        TextDecoder decoder(format, codePage);
        password = decoder.decode(area.constData(), static_cast<std::uint32_t>(end));
        // Jet 3 keeps the password as code-page text: a byte that is no
        // character of the code page (it decodes to the replacement
        // character) was never typed, so one such byte in the area of an
        // unprotected file is damage, not a password.
        if (password.contains(QChar(kNoCharacter))) {
            damagedPassword(source, QStringLiteral("the password area holds bytes that are no "
                                                   "character in code page %1")
                                        .arg(codePage));
        }
    }
    if (!plausiblePassword(password)) {
        damagedPassword(source, QStringLiteral("the password area holds characters no password "
                                               "can have"));
    }
    return password;
}

}  // namespace

DatabaseHeader DatabaseHeader::read(const PageSource& source) {
    if (source.size() == 0) {
        throw JetError(JetError::Kind::Empty,
                       QStringLiteral("The file '%1' is empty (0 bytes): it holds no database.")
                           .arg(source.name()));
    }
    const std::uint32_t smallestPage = JetFormat::jet3().pageSize;
    if (source.size() < smallestPage) unknownFormat(source);
    QByteArray start(static_cast<qsizetype>(smallestPage), '\0');
    source.read(0, start.data(), smallestPage);
    const QByteArray name = start.mid(header::kEngineNameOffset, header::kEngineNameLength);
    const bool isJet = name.startsWith(kJetEngineName);
    const bool isAce = name.startsWith(kAceEngineName);
    if (!isJet && !isAce) unknownFormat(source);

    DatabaseHeader h;
    h.versionByte_ = static_cast<std::uint8_t>(start[header::kVersionOffset]);
    h.format_ = formatFor(h.versionByte_, isAce);
    if (!h.format_) unknownFormat(source);
    const JetFormat& format = *h.format_;
    if (source.size() < format.pageSize || source.size() % format.pageSize != 0) {
        throw JetError(JetError::Kind::Damaged,
                       QStringLiteral("Damaged database: '%1': the file is %2 bytes long, which "
                                      "is not a whole number of %3-byte pages (truncated?).")
                           .arg(source.name())
                           .arg(source.size())
                           .arg(format.pageSize));
    }
    QByteArray page0(static_cast<qsizetype>(format.pageSize), '\0');
    source.read(0, page0.data(), format.pageSize);
    Rc4 mask(kHeaderMaskKey, sizeof kHeaderMaskKey);
    mask.apply(reinterpret_cast<std::uint8_t*>(page0.data()) + header::kMaskedRegionOffset,
               format.maskedHeaderLength);
    ByteView page(page0, QStringLiteral("'%1', page 0 (header)").arg(source.name()));

    h.codePage_ = page.u16(format.codePageOffset);
    h.databaseKey_ = page.u32(format.databaseKeyOffset);
    h.sortOrder_ = page.u16(format.sortOrderOffset);
    if (format.creationDateOffset != 0) h.creationDate_ = page.f64(format.creationDateOffset);

    if (format.version == JetFormat::Version::Ace && h.databaseKey_ != 0) {
        // Office encryption: the pages after this one are encrypted with a
        // key made from the password (DecryptingPageSource), and the
        // password area holds nothing to compare with.
        h.officeEncrypted_ = true;
        return h;
    }
    h.password_ = decodePassword(source, format, page, h.codePage_, h.creationDate_);
    return h;
}

}  // namespace jet
