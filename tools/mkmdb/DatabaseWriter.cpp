#include "tools/mkmdb/DatabaseWriter.h"

#include <QFile>
#include <algorithm>

#include "tools/mkmdb/CatalogBuilder.h"
#include "tools/mkmdb/FormDesignWriter.h"
#include "tools/mkmdb/HeaderPage.h"
#include "tools/mkmdb/JetWriterFormat.h"
#include "tools/mkmdb/OfficeEncryptor.h"
#include "tools/mkmdb/PageStore.h"
#include "tools/mkmdb/Rc4.h"
#include "tools/mkmdb/StorageTreeWriter.h"
#include "tools/mkmdb/TextEncoder.h"
#include "tools/mkmdb/WriteError.h"

namespace mkmdb {

namespace {
// The header's database key of an encrypted file when the description gives none.
constexpr uint32_t kDefaultAceDatabaseKey = 0x4D2A91C3;
QByteArray buildPages(const DatabaseDesc& desc);
}  // namespace

QByteArray buildDatabase(const DatabaseDesc& desc) {
    if (desc.aceEncryption != AceEncryption::None) {
        if (desc.version != JetVersion::Jet4)
            throw WriteError(
                QStringLiteral("only a Jet 4 layout can be written as an encrypted "
                               "ACE file"));
        // The password lives in the encryption, not in the header's password area.
        DatabaseDesc plain = desc;
        plain.aceEncryption = AceEncryption::None;
        plain.password.clear();
        plain.encodingKey = 0;
        QByteArray bytes = buildDatabase(plain);
        OfficeEncryptor::apply(bytes, desc.aceEncryption, desc.password,
                               desc.encodingKey ? desc.encodingKey : kDefaultAceDatabaseKey);
        return bytes;
    }
    return buildPages(desc);
}

namespace {

QByteArray buildPages(const DatabaseDesc& desc) {
    const JetWriterFormat& format = formatFor(desc.version);
    const TextEncoder text(desc.version, desc.codePage);
    PageStore store(format.pageSize);
    store.allocate();  // page 0: the header
    const bool anyStored = std::any_of(desc.macros.begin(), desc.macros.end(),
                                       [](const MacroDesc& m) { return !m.inCatalog; });
    if (!desc.vbaProject && !anyStored && desc.forms.isEmpty() && desc.reports.isEmpty()) {
        CatalogBuilder(desc, format, text, store).build();
    } else {
        // The VBA project, the macros, the forms and reports live in the
        // storage tree: one more system table (the catalogue rows of macros,
        // forms and reports stay with the catalogue).
        DatabaseDesc withTree = desc;
        withTree.vbaProject.reset();
        QList<StorageNode> designs = FormDesignWriter::nodes(desc.forms, false);
        designs += FormDesignWriter::nodes(desc.reports, true);
        withTree.tables.append(StorageTreeWriter::table(
            desc.vbaProject ? &*desc.vbaProject : nullptr, desc.macros, desc.version, designs));
        CatalogBuilder(withTree, format, text, store).build();
    }
    HeaderPage::write(store.page(0), desc, format, text);
    if (desc.encodingKey != 0) {
        for (int n = 1; n < store.count(); ++n) {
            QByteArray& page = store.page(n);
            Rc4::applyWithKey32(desc.encodingKey ^ uint32_t(n), page.data(), int(page.size()));
        }
    }
    return store.assemble();
}

}  // namespace

void writeDatabase(const DatabaseDesc& desc, const QString& path) {
    const QByteArray bytes = buildDatabase(desc);
    QFile file(path);
    auto written = [&] {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size() || !file.flush())
            return false;
        // Some file systems report a failed write only on close.
        file.close();
        return file.error() == QFileDevice::NoError;
    };
    if (!written())
        throw WriteError(
            QStringLiteral("%1: cannot write the file (%2)").arg(path, file.errorString()));
}

}  // namespace mkmdb
