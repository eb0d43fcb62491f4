// Writes the seed corpora of the fuzz targets, all made by the project's
// builder and kept small (a few pages each) so that the fuzzer runs fast:
// one table with a few fields carrying stored properties, two rows and
// indexes (a primary key, a descending one), a second table related to it,
// one select query; the same with a database password, and with encoded
// pages; in Jet 3 and Jet 4, and as Office-encrypted ACE files of each
// scheme; and a small VBA project in each storage layout. The open target
// gets each database with its password; the compare target gets pairs that
// differ (a changed field, a lacking field, a table only one side has, an
// index and a relationship changed, a module and a reference), one of them
// protected or encoded, and a pair of each Office encryption scheme, so that
// the decryptors are reached by the whole comparison too.
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "tests/fuzz/FuzzInput.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace {

using mkmdb::CellValue;
using mkmdb::ColumnDesc;
using mkmdb::ColumnType;
using mkmdb::JetVersion;
using mkmdb::PropertyDesc;

const QString kPassword = QStringLiteral("se;cr=et");

PropertyDesc prop(const char* name, const CellValue& value) {
    return PropertyDesc::standard(QString::fromUtf8(name), value);
}

ColumnDesc col(const char* name, ColumnType type, int size, QList<PropertyDesc> props) {
    ColumnDesc c(QString::fromUtf8(name), type, size);
    c.properties = std::move(props);
    return c;
}

// A small form: a section, a text box with its label, a button with an
// event; `changed` moves the text box and changes the button's caption.
mkmdb::FormDesc form(bool changed) {
    using mkmdb::FormPropertyDesc;
    mkmdb::FormDesc f;
    f.name = QStringLiteral("frmOrders");
    f.properties = {
        FormPropertyDesc::text(QStringLiteral("RecordSource"), QStringLiteral("Orders")),
        FormPropertyDesc::notDefault(QStringLiteral("RecordSelectors"))};
    const mkmdb::FormObjectDesc label{
        100,
        QStringLiteral("lblCustomer"),
        {FormPropertyDesc::text(QStringLiteral("Caption"), QStringLiteral("Customer"))},
        {}};
    const mkmdb::FormObjectDesc text{
        109,
        QStringLiteral("txtCustomer"),
        {FormPropertyDesc::integer(QStringLiteral("Left"), changed ? 1440 : 1260),
         FormPropertyDesc::text(QStringLiteral("ControlSource"), QStringLiteral("Customer"))},
        {label}};
    const mkmdb::FormObjectDesc button{
        104,
        QStringLiteral("cmdOK"),
        {FormPropertyDesc::text(QStringLiteral("Caption"),
                                changed ? QStringLiteral("Done") : QStringLiteral("OK")),
         FormPropertyDesc::text(QStringLiteral("OnClick"), QStringLiteral("[Event Procedure]"))},
        {}};
    f.sections = {{152,
                   QStringLiteral("Detail"),
                   {FormPropertyDesc::integer(QStringLiteral("Height"), 2400)},
                   {text, button}}};
    return f;
}

// The small database; `changed` gives the other side of a pair.
mkmdb::DatabaseDesc small(JetVersion version, bool changed) {
    mkmdb::DatabaseDesc d;
    d.version = version;
    mkmdb::TableDesc t;
    t.name = QStringLiteral("Orders");
    t.properties = {prop("Description", QStringLiteral("Orders taken"))};
    ColumnDesc id = col("ID", ColumnType::Long, 0, {prop("Caption", QStringLiteral("Number"))});
    id.autoNumber = true;
    t.columns = {
        id,
        col("Customer", ColumnType::Text, changed ? 60 : 40,
            {prop("Caption", QStringLiteral("Company")), prop("Required", true),
             prop("AllowZeroLength", false), prop("DefaultValue", QStringLiteral("\"None\"")),
             prop("ValidationRule", QStringLiteral("Len([Customer])>1")),
             prop("ValidationText", QStringLiteral("Too short")),
             prop("DisplayControl", int64_t(109))}),
        col("Amount", changed ? ColumnType::Double : ColumnType::Currency, 0,
            {prop("Description", QStringLiteral("Total")),
             prop("DefaultValue", QStringLiteral("0"))}),
        col("Shipped", ColumnType::Boolean, 0, {prop("DisplayControl", int64_t(106))}),
    };
    t.rows = {{int64_t(1), QStringLiteral("Alfreds"), 12.5, true},
              {int64_t(2), QStringLiteral("Berglunds"), 0.0, false}};
    if (!changed) {
        t.columns.append(col("Notes", ColumnType::Memo, 0,
                             {prop("RowSourceType", QStringLiteral("Value List")),
                              prop("RowSource", QStringLiteral("\"a\";\"b\""))}));
        for (auto& row : t.rows) row.append(QStringLiteral("a note"));
    }
    mkmdb::IndexDesc key;
    key.name = QStringLiteral("PrimaryKey");
    key.columns = {{QStringLiteral("ID"), false}};
    key.primary = true;
    mkmdb::IndexDesc byCustomer;
    byCustomer.name = QStringLiteral("ByCustomer");
    byCustomer.columns = {{QStringLiteral("Customer"), true}, {QStringLiteral("ID"), false}};
    byCustomer.unique = !changed;
    byCustomer.ignoreNulls = true;
    t.indexes = {key, byCustomer};
    mkmdb::TableDesc customers;
    customers.name = QStringLiteral("Customers");
    customers.columns = {col("Name", ColumnType::Text, 40, {})};
    mkmdb::IndexDesc name = key;
    name.columns = {{QStringLiteral("Name"), false}};
    customers.indexes = {name};
    d.tables = {t, customers};
    mkmdb::RelationDesc relation;
    relation.name = QStringLiteral("CustomersOrders");
    relation.table = QStringLiteral("Customers");
    relation.foreignTable = QStringLiteral("Orders");
    relation.fields = {{QStringLiteral("Name"), QStringLiteral("Customer")}};
    relation.attributes =
        changed ? mkmdb::RelationDesc::kDeleteCascade : mkmdb::RelationDesc::kUpdateCascade;
    d.relations = {relation};
    if (changed) {
        mkmdb::TableDesc extra;
        extra.name = QStringLiteral("Extra");
        extra.columns = {
            col("Code", ColumnType::Text, 10, {prop("Caption", QStringLiteral("Code"))})};
        d.tables.append(extra);
    }
    mkmdb::QueryDesc q;
    q.name = QStringLiteral("qOrders");
    q.tables = {QStringLiteral("Orders")};
    q.columns = {QStringLiteral("ID"), QStringLiteral("Customer")};
    q.where = QStringLiteral("Amount>0");
    mkmdb::QueryDesc joined;
    joined.name = QStringLiteral("qJoined");
    joined.parameters = {QStringLiteral("Least 5")};
    joined.selectFlags = 0x2;
    joined.tables = {QStringLiteral("Orders"), QStringLiteral("Orders AS O2")};
    joined.joins = {QStringLiteral("2|Orders|O2|Orders.ID = O2.ID")};
    joined.columns = {QStringLiteral("Orders.ID"), QStringLiteral("Sum(O2.Amount) AS Total")};
    joined.groupBy = {QStringLiteral("Orders.ID")};
    joined.having = QStringLiteral("Sum(O2.Amount)>[Least]");
    joined.orderBy = {QStringLiteral("Orders.ID DESC")};
    mkmdb::QueryDesc both;
    both.name = QStringLiteral("qBoth");
    both.type = mkmdb::QueryType::Union;
    both.tables = {QStringLiteral("SELECT ID FROM Orders"),
                   QStringLiteral("SELECT ID FROM Orders")};
    d.queries = {q, joined, both};
    // Macros: one with its XML, one kept as a grid only; data macros (Jet 4).
    mkmdb::MacroDesc autoExec;
    autoExec.name = QStringLiteral("AutoExec");
    autoExec.grid = {{{}, {}, {}, QStringLiteral("OpenForm"), {QStringLiteral("frmMain")}}};
    autoExec.hasXml = true;
    autoExec.xml =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\r\n"
            "<UserInterfaceMacro "
            "xmlns=\"http://schemas.microsoft.com/office/accessservices/2009/11/"
            "application\"><Statements><ConditionalBlock><If><Condition>[X]=1</Condition>"
            "<Statements><Action Name=\"OpenForm\"><Argument Name=\"FormName\">%1</Argument>"
            "</Action></Statements></If><Else><Statements><Comment>none</Comment></Statements>"
            "</Else></ConditionalBlock></Statements><Sub Name=\"Again\"><Statements><Action "
            "Name=\"Beep\"/></Statements></Sub></UserInterfaceMacro>")
            .arg(changed ? QStringLiteral("frmStart") : QStringLiteral("frmMain"));
    mkmdb::MacroDesc old;
    old.name = QStringLiteral("mcrOld");
    old.grid = {{QStringLiteral("First"),
                 QStringLiteral("[X]=1"),
                 QStringLiteral("note"),
                 QStringLiteral("RunCode"),
                 {QStringLiteral("Go()")}}};
    d.macros = {autoExec, old};
    if (version == JetVersion::Jet4) {
        d.tables[0].dataMacros = {
            {QStringLiteral("AfterInsert"),
             QStringLiteral("<DataMacro Event=\"AfterInsert\"><Statements><ForEachRecord><Data>"
                            "<Reference>Orders</Reference></Data><Statements><EditRecord><Data/>"
                            "<Statements><Action Name=\"SetField\"><Argument Name=\"Field\">"
                            "Amount</Argument><Argument Name=\"Value\">0</Argument></Action>"
                            "</Statements></EditRecord></Statements></ForEachRecord></Statements>"
                            "</DataMacro>")}};
    }
    return d;
}

// The small database with a VBA project: a standard and a class module, a
// reference; `changed` edits a line and the reference's version.
mkmdb::DatabaseDesc withProject(JetVersion version, mkmdb::VbaProjectDesc::Layout layout,
                                bool changed) {
    mkmdb::DatabaseDesc d = small(version, false);
    mkmdb::VbaProjectDesc p;
    p.layout = layout;
    p.name = QStringLiteral("Orders");
    p.constants = QStringLiteral("DEBUG = 1");
    p.references = {{QStringLiteral("DAO"), mkmdb::VbaReferenceDesc::Kind::Registered,
                     QStringLiteral("{4AC9E1DA-5BAD-4AC7-86E3-24F4CDCECA28}"), changed ? 12 : 11, 0,
                     QStringLiteral("C:\\ACEDAO.DLL"), QString()}};
    p.modules = {{QStringLiteral("basOrders"), mkmdb::VbaModuleDesc::Kind::Standard,
                  QStringLiteral("Option Explicit\nPublic Sub Total()\n    Total = %1\nEnd Sub\n"
                                 "Public Sub Again()\n    Total = %1\nEnd Sub")
                      .arg(changed ? 2 : 1),
                  QString(), false, false},
                 {QStringLiteral("clsOrder"), mkmdb::VbaModuleDesc::Kind::Class,
                  QStringLiteral("Attribute VB_Exposed = False\nPublic Id As Long"), QString(),
                  false, false}};
    d.vbaProject = p;
    return d;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "jet_fuzz_seeds: cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: jet_fuzz_seeds OPEN-DIR COMPARE-DIR\n");
        return 2;
    }
    const QString openDir = QString::fromLocal8Bit(argv[1]);
    const QString compareDir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(openDir);
    QDir().mkpath(compareDir);
    for (JetVersion v : {JetVersion::Jet3, JetVersion::Jet4}) {
        const QString name = QString::fromLatin1(v == JetVersion::Jet3 ? "jet3" : "jet4");
        const mkmdb::DatabaseDesc plainDesc = small(v, false);
        mkmdb::DatabaseDesc lockedDesc = plainDesc;
        lockedDesc.password = kPassword;
        mkmdb::DatabaseDesc encodedDesc = plainDesc;
        encodedDesc.encodingKey = 0x1234ABCD;
        const fuzzinput::Database plain{QString(), mkmdb::buildDatabase(plainDesc)};
        const fuzzinput::Database locked{kPassword, mkmdb::buildDatabase(lockedDesc)};
        const fuzzinput::Database encoded{QString(), mkmdb::buildDatabase(encodedDesc)};
        const fuzzinput::Database changed{QString(), mkmdb::buildDatabase(small(v, true))};

        const QString open = openDir + QLatin1Char('/') + name;
        write(open + QStringLiteral(".seed"), fuzzinput::encodeOne(plain));
        write(open + QStringLiteral("-password.seed"), fuzzinput::encodeOne(locked));
        write(open + QStringLiteral("-encoded.seed"), fuzzinput::encodeOne(encoded));
        write(open + QStringLiteral("-changed.seed"), fuzzinput::encodeOne(changed));

        const QString pair = compareDir + QLatin1Char('/') + name;
        write(pair + QStringLiteral(".seed"), fuzzinput::encodePair(plain, changed));
        write(pair + QStringLiteral("-password.seed"), fuzzinput::encodePair(changed, locked));
        write(pair + QStringLiteral("-encoded.seed"), fuzzinput::encodePair(encoded, changed));
    }
    // A small VBA project in each storage layout: MSysAccessStorage, and
    // the compound file of MSysAccessObjects in Jet 4 and Jet 3; the pair
    // differs in a module's code and a reference.
    const std::tuple<JetVersion, mkmdb::VbaProjectDesc::Layout, const char*> layouts[] = {
        {JetVersion::Jet4, mkmdb::VbaProjectDesc::Layout::StorageTable, "jet4-vba-storage"},
        {JetVersion::Jet4, mkmdb::VbaProjectDesc::Layout::CompoundFile, "jet4-vba-compound"},
        {JetVersion::Jet3, mkmdb::VbaProjectDesc::Layout::CompoundFile, "jet3-vba-compound"}};
    for (const auto& [version, layout, name] : layouts) {
        const fuzzinput::Database a{QString(),
                                    mkmdb::buildDatabase(withProject(version, layout, false))};
        const fuzzinput::Database b{QString(),
                                    mkmdb::buildDatabase(withProject(version, layout, true))};
        write(openDir + QStringLiteral("/%1.seed").arg(QLatin1String(name)),
              fuzzinput::encodeOne(a));
        write(compareDir + QStringLiteral("/%1.seed").arg(QLatin1String(name)),
              fuzzinput::encodePair(a, b));
    }
    // A form in the storage tree, and a pair whose form differs.
    {
        mkmdb::DatabaseDesc withForm = small(JetVersion::Jet4, false);
        withForm.forms = {form(false)};
        mkmdb::DatabaseDesc otherForm = withForm;
        otherForm.forms = {form(true)};
        const fuzzinput::Database a{QString(), mkmdb::buildDatabase(withForm)};
        const fuzzinput::Database b{QString(), mkmdb::buildDatabase(otherForm)};
        write(openDir + QStringLiteral("/jet4-form.seed"), fuzzinput::encodeOne(a));
        write(compareDir + QStringLiteral("/jet4-form.seed"), fuzzinput::encodePair(a, b));
    }
    // The Jet 4 database as an Office-encrypted ACE file of each scheme,
    // with its password; AES "standard" encryption in both its forms.
    const std::pair<mkmdb::AceEncryption, const char*> schemes[] = {
        {mkmdb::AceEncryption::Agile, "agile"},
        {mkmdb::AceEncryption::Rc4CryptoApi, "rc4"},
        {mkmdb::AceEncryption::AesStandard128, "aes-standard"},
        {mkmdb::AceEncryption::AesCompatibilityOff256, "aes-compat-off"}};
    for (const auto& [scheme, suffix] : schemes) {
        mkmdb::DatabaseDesc desc = small(JetVersion::Jet4, false);
        desc.password = kPassword;
        desc.aceEncryption = scheme;
        const fuzzinput::Database encrypted{kPassword, mkmdb::buildDatabase(desc)};
        write(openDir + QStringLiteral("/ace-%1.seed").arg(QLatin1String(suffix)),
              fuzzinput::encodeOne(encrypted));
        mkmdb::DatabaseDesc changedDesc = small(JetVersion::Jet4, true);
        changedDesc.password = kPassword;
        changedDesc.aceEncryption = scheme;
        const fuzzinput::Database changed{kPassword, mkmdb::buildDatabase(changedDesc)};
        write(compareDir + QStringLiteral("/ace-%1.seed").arg(QLatin1String(suffix)),
              fuzzinput::encodePair(encrypted, changed));
    }
    return 0;
}
