#include "AppFixtures.h"

#include <QFile>

#include "tools/mkmdb/DatabaseWriter.h"

using mkmdb::ColumnDesc;
using mkmdb::ColumnType;
using mkmdb::DatabaseDesc;
using mkmdb::QueryDesc;
using mkmdb::TableDesc;

namespace {

TableDesc table(const QString& name, const QList<ColumnDesc>& columns) {
    TableDesc desc;
    desc.name = name;
    desc.columns = columns;
    return desc;
}

}  // namespace

void AppFixtures::writeWithMacros(const QString& path, bool changed) {
    DatabaseDesc desc;
    desc.tables = {
        table(QStringLiteral("Customers"), {ColumnDesc(QStringLiteral("ID"), ColumnType::Long)})};
    desc.tables[0].dataMacros = {
        {QStringLiteral("AfterInsert"),
         QStringLiteral("<DataMacro Event=\"AfterInsert\"><Statements><Action "
                        "Name=\"SetLocalVar\"><Argument Name=\"Name\">x</Argument></Action>"
                        "</Statements></DataMacro>")}};
    mkmdb::MacroDesc m;
    m.name = QStringLiteral("AutoExec");
    m.hasXml = true;
    m.xml = QStringLiteral(
                "<UserInterfaceMacro xmlns=\"http://schemas.microsoft.com/office/accessservices/"
                "2009/11/application\"><Statements><Action Name=\"OpenForm\"><Argument "
                "Name=\"FormName\">%1</Argument></Action><Action Name=\"Beep\"/></Statements>"
                "</UserInterfaceMacro>")
                .arg(changed ? QStringLiteral("frmStart") : QStringLiteral("frmMain"));
    desc.macros = {m};
    mkmdb::writeDatabase(desc, path);
}

void AppFixtures::writeSource(const QString& path, const QString& password) {
    DatabaseDesc desc;
    desc.password = password;
    desc.tables = {
        table(QStringLiteral("Customers"),
              {ColumnDesc(QStringLiteral("ID"), ColumnType::Long),
               ColumnDesc(QStringLiteral("Name"), ColumnType::Text, 50)}),
        table(QStringLiteral("Orders"), {ColumnDesc(QStringLiteral("OrderID"), ColumnType::Long),
                                         ColumnDesc(QStringLiteral("Note"), ColumnType::Memo)})};
    QueryDesc query;
    query.name = QStringLiteral("qCustomers");
    query.tables = {QStringLiteral("Customers")};
    query.columns = {QStringLiteral("Name")};
    desc.queries = {query};
    mkmdb::writeDatabase(desc, path);
}

void AppFixtures::writeTarget(const QString& path) {
    DatabaseDesc desc;
    desc.tables = {table(QStringLiteral("Customers"),
                         {ColumnDesc(QStringLiteral("ID"), ColumnType::Long),
                          ColumnDesc(QStringLiteral("Name"), ColumnType::Text, 80)}),
                   table(QStringLiteral("Products"),
                         {ColumnDesc(QStringLiteral("Code"), ColumnType::Text, 10)})};
    mkmdb::writeDatabase(desc, path);
}

void AppFixtures::writeDamaged(const QString& path) {
    writeSource(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return;
    file.write(QByteArray(64, '\x5a'));
}
