#include "tools/mkmdb/DatabaseWriter.h"

#include <QFile>

#include "tools/mkmdb/CatalogBuilder.h"
#include "tools/mkmdb/HeaderPage.h"
#include "tools/mkmdb/JetWriterFormat.h"
#include "tools/mkmdb/PageStore.h"
#include "tools/mkmdb/Rc4.h"
#include "tools/mkmdb/TextEncoder.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

QByteArray buildDatabase(const DatabaseDesc& desc) {
    const JetWriterFormat& format = formatFor(desc.version);
    const TextEncoder text(desc.version, desc.codePage);
    PageStore store(format.pageSize);
    store.allocate();  // page 0: the header
    CatalogBuilder(desc, format, text, store).build();
    HeaderPage::write(store.page(0), desc, format, text);
    if (desc.encodingKey != 0) {
        for (int n = 1; n < store.count(); ++n) {
            QByteArray& page = store.page(n);
            Rc4::applyWithKey32(desc.encodingKey ^ uint32_t(n), page.data(), int(page.size()));
        }
    }
    return store.assemble();
}

void writeDatabase(const DatabaseDesc& desc, const QString& path) {
    const QByteArray bytes = buildDatabase(desc);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        throw WriteError(
            QStringLiteral("%1: cannot write the file (%2)").arg(path, file.errorString()));
}

}  // namespace mkmdb
