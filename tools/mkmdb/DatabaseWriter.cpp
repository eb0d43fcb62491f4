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

QByteArray buildDatabase(const DatabaseSpec& spec) {
    const JetWriterFormat& format = formatFor(spec.version);
    const TextEncoder text(spec.version, spec.codePage);
    PageStore store(format.pageSize);
    store.allocate();  // page 0: the header
    CatalogBuilder(spec, format, text, store).build();
    HeaderPage::write(store.page(0), spec, format, text);
    if (spec.encodingKey != 0) {
        for (int n = 1; n < store.count(); ++n) {
            QByteArray& page = store.page(n);
            Rc4::applyWithKey32(spec.encodingKey ^ uint32_t(n), page.data(), int(page.size()));
        }
    }
    return store.assemble();
}

void writeDatabase(const DatabaseSpec& spec, const QString& path) {
    const QByteArray bytes = buildDatabase(spec);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        throw WriteError(
            QStringLiteral("%1: cannot write the file (%2)").arg(path, file.errorString()));
}

}  // namespace mkmdb
