#include "tools/mkmdb/HeaderPage.h"

#include <cstring>

#include "tools/mkmdb/ByteWriter.h"
#include "tools/mkmdb/Rc4.h"
#include "tools/mkmdb/ValueEncoder.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {
constexpr int kMaskBytes = 4;
}

double HeaderPage::creationDate(const DatabaseDesc& desc) {
    return ValueEncoder::accessDate(desc.created);
}

void HeaderPage::write(QByteArray& page, const DatabaseDesc& desc, const JetWriterFormat& f,
                       const TextEncoder& text) {
    page.fill('\0');
    page[0] = char(jet::kPageHeader);
    page[1] = char(jet::kPageSecondByte);
    std::memcpy(page.data() + jet::kEngineNameOffset, jet::kEngineName, sizeof jet::kEngineName);
    page[jet::kVersionOffset] = char(f.versionByte);

    const int region = f.headerMaskOffset;
    std::memcpy(page.data() + region, jet::kHeaderRegionPrefix, sizeof jet::kHeaderRegionPrefix);
    if (f.headerSortOrderOffset >= 0)
        ByteWriter::put16(page, f.headerSortOrderOffset, uint16_t(desc.sortOrder));
    ByteWriter::put16(page, f.headerCodePageOffset, uint16_t(desc.codePage));
    ByteWriter::put32(page, f.headerDatabaseKeyOffset, desc.encodingKey);

    QByteArray password = desc.password.isEmpty() ? QByteArray() : text.plain(desc.password);
    if (password.size() > f.headerPasswordLength)
        throw WriteError(
            QStringLiteral("database password longer than %1 bytes").arg(f.headerPasswordLength));
    password = password.leftJustified(f.headerPasswordLength, '\0');
    if (f.headerCreationDateOffset >= 0) {
        const double created = creationDate(desc);
        ByteWriter::putDouble(page, f.headerCreationDateOffset, created);
        // Jet4 scrambles the password area with the creation day number.
        QByteArray mask(kMaskBytes, '\0');
        ByteWriter::put32(mask, 0, uint32_t(int32_t(created)));
        for (int i = 0; i < password.size(); ++i)
            password[i] = char(password[i] ^ mask[i % kMaskBytes]);
    }
    std::memcpy(page.data() + f.headerPasswordOffset, password.constData(),
                size_t(password.size()));
    if (f.headerJet4SortOffset >= 0) {
        ByteWriter::put16(page, f.headerJet4SortOffset, uint16_t(desc.sortOrder));
        ByteWriter::put8(page, f.headerJet4SortOffset + 3, uint8_t(desc.sortVersion));
    }
    Rc4::apply(jet::kHeaderMaskKey, sizeof jet::kHeaderMaskKey, page.data() + region,
               f.headerMaskLength);
}

}  // namespace mkmdb
