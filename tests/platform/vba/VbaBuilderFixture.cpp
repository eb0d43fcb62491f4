#include "tests/platform/vba/VbaBuilderFixture.h"

namespace vbatest {

mkmdb::DatabaseDesc projectDesc(mkmdb::JetVersion version, mkmdb::VbaProjectDesc::Layout layout) {
    using mkmdb::VbaModuleDesc;
    using mkmdb::VbaReferenceDesc;
    mkmdb::DatabaseDesc d;
    d.version = version;
    mkmdb::TableDesc t;
    t.name = QStringLiteral("Orders");
    t.columns = {mkmdb::ColumnDesc(QStringLiteral("ID"), mkmdb::ColumnType::Long)};
    t.rows = {{int64_t(1)}};
    d.tables = {t};
    mkmdb::VbaProjectDesc p;
    p.layout = layout;
    p.name = QStringLiteral("Shop");
    p.description = QStringLiteral("Orders and customers");
    p.helpFile = QStringLiteral("shop.chm");
    p.helpContext = 42;
    p.constants = QStringLiteral("DEBUG = 1 : TRACE = 0");
    p.references = {
        {QStringLiteral("stdole"), VbaReferenceDesc::Kind::Registered,
         QStringLiteral("{00020430-0000-0000-C000-000000000046}"), 2, 0,
         QStringLiteral("C:\\Windows\\System32\\stdole2.tlb"), QStringLiteral("OLE Automation")},
        {QStringLiteral("DAO"), VbaReferenceDesc::Kind::Registered,
         QStringLiteral("{4AC9E1DA-5BAD-4AC7-86E3-24F4CDCECA28}"), 12, 0,
         QStringLiteral("C:\\Program Files\\Microsoft Office\\ACEDAO.DLL"), QString()},
        {QStringLiteral("Tools"), VbaReferenceDesc::Kind::Project, QString(), 0, 0,
         QStringLiteral("C:\\Apps\\Tools.accda"), QString()},
        {QStringLiteral("MSForms"), VbaReferenceDesc::Kind::Control,
         QStringLiteral("{0D452EE1-E08F-101A-852E-02608C4D0BB4}"), 2, 0,
         QStringLiteral("C:\\Windows\\System32\\FM20.DLL"), QStringLiteral("Microsoft Forms 2.0")},
    };
    // Long enough to span chunks, repetitive enough for copy tokens.
    QStringList big{QStringLiteral("Option Compare Database"), QStringLiteral("Option Explicit")};
    for (int k = 0; k < 300; ++k) {
        big << QString()
            << QStringLiteral("Public Function Twice%1(ByVal n As Long) As Long").arg(k)
            << QStringLiteral("    Twice%1 = n * 2 ' Grüße, %1").arg(k)
            << QStringLiteral("End Function");
    }
    p.modules = {
        {QStringLiteral("basMain"), VbaModuleDesc::Kind::Standard,
         QStringLiteral(
             "Option Compare Database\nOption Explicit\n\nPublic Sub Hello()\n    MsgBox "
             "\"Grüße\"\nEnd Sub"),
         QString(), false, false},
        {QStringLiteral("clsItem"), VbaModuleDesc::Kind::Class,
         QStringLiteral("Attribute VB_GlobalNameSpace = False\nAttribute VB_Creatable = False\n"
                        "Attribute VB_PredeclaredId = False\nAttribute VB_Exposed = False\n"
                        "Option Compare Database\nAttribute Name.VB_VarUserMemId = 0\n"
                        "Public Name As String"),
         QString(), false, false},
        {QStringLiteral("Form_frmOrders"), VbaModuleDesc::Kind::Document,
         QStringLiteral("Option Compare Database\n\nPrivate Sub Form_Load()\nEnd Sub"), QString(),
         false, false},
        {QStringLiteral("frmDialog"), VbaModuleDesc::Kind::Designer, QString(), QString(), false,
         false},
        {QStringLiteral("basBig"), VbaModuleDesc::Kind::Standard, big.join(QLatin1Char('\n')),
         QString(), false, false},
    };
    d.vbaProject = p;
    return d;
}

}  // namespace vbatest
