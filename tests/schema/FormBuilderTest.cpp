// Forms and reports the builder writes (tools/mkmdb), read back through
// TDB: every section, control and property where it was written; a pair
// compared control by control; a damaged design failing alone.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/dao/DaoServers.h"
#include "schema/SchemaObjects.h"
#include "schema/TDB.h"
#include "tools/mkmdb/DatabaseWriter.h"
#include "tools/mkmdb/DescriptionReader.h"
#include "tools/mkmdb/FormDesignWriter.h"

using mkmdb::FormDesc;
using mkmdb::FormObjectDesc;
using mkmdb::FormPropertyDesc;

namespace {

constexpr uint16_t kLabel = 100, kTextBox = 109, kCommandButton = 104, kTab = 123, kPage = 124,
                   kDetail = 152, kFormHeader = 153, kPageHeader = 155;

const char kMacro[] =
    "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\r\n<UserInterfaceMacro "
    "For=\"cmdOK\" Event=\"OnClick\" xmlns=\"http://schemas.microsoft.com/office/"
    "accessservices/2009/11/application\"><Statements><Action Name=\"CloseWindow\"/>"
    "</Statements></UserInterfaceMacro>";

FormDesc ordersForm() {
    FormDesc f;
    f.name = QStringLiteral("frmOrders");
    f.properties = {
        FormPropertyDesc::notDefault(QStringLiteral("RecordSelectors")),
        FormPropertyDesc::integer(QStringLiteral("Width"), 8520),
        FormPropertyDesc::integer(QStringLiteral("Right"), 25575),
        FormPropertyDesc::text(QStringLiteral("RecordSource"), QStringLiteral("Orders")),
        FormPropertyDesc::binary(QStringLiteral("GUID"), QByteArray(16, '\x11')),
        FormPropertyDesc::text(QStringLiteral("Caption"), QStringLiteral("Bestellungen äöü")),
        FormPropertyDesc::text(QStringLiteral("OnLoad"), QStringLiteral("[Event Procedure]"))};
    f.defaults = {{kLabel, {}, {FormPropertyDesc::integer(QStringLiteral("FontSize"), 11)}, {}}};
    FormObjectDesc label{
        kLabel,
        QStringLiteral("lblCustomer"),
        {FormPropertyDesc::text(QStringLiteral("Caption"), QStringLiteral("Customer"))},
        {}};
    FormObjectDesc customer{kTextBox,
                            QStringLiteral("txtCustomer"),
                            {FormPropertyDesc::integer(QStringLiteral("Left"), 1260),
                             FormPropertyDesc::text(QStringLiteral("ControlSource"),
                                                    QStringLiteral("=[First] & \" \" & [Last]")),
                             FormPropertyDesc::longValue(QStringLiteral("BackColor"), 16777215),
                             FormPropertyDesc::longValue(QStringLiteral("LayoutCachedLeft"), 1260)},
                            {label}};
    FormObjectDesc ok{
        kCommandButton,
        QStringLiteral("cmdOK"),
        {FormPropertyDesc::text(QStringLiteral("Caption"), QStringLiteral("OK")),
         FormPropertyDesc::text(QStringLiteral("OnClick"), QStringLiteral("[Event Procedure]")),
         FormPropertyDesc::single(QStringLiteral("BackShade"), 95.0f),
         FormPropertyDesc::raw(999, 4, QByteArray("\x01\x00\x00\x00", 4)),
         FormPropertyDesc::embeddedMacro(998, QString::fromLatin1(kMacro))},
        {}};
    FormObjectDesc page{kPage, QStringLiteral("pgeMain"), {}, {customer}};
    FormObjectDesc tab{kTab, QStringLiteral("tabMain"), {}, {page}};
    f.sections = {{kFormHeader,
                   QStringLiteral("FormHeader"),
                   {FormPropertyDesc::integer(QStringLiteral("Height"), 600)},
                   {}},
                  {kDetail,
                   QStringLiteral("Detail"),
                   {FormPropertyDesc::integer(QStringLiteral("Height"), 7200)},
                   {tab, ok}}};
    return f;
}

FormDesc report() {
    FormDesc r;
    r.name = QStringLiteral("rptOrders");
    r.properties = {
        FormPropertyDesc::text(QStringLiteral("RecordSource"), QStringLiteral("Orders"))};
    r.sections = {{kPageHeader, QStringLiteral("PageHeaderSection"), {}, {}},
                  {kDetail,
                   QStringLiteral("Detail"),
                   {},
                   {{kTextBox,
                     QStringLiteral("Total"),
                     {FormPropertyDesc::text(QStringLiteral("ControlSource"),
                                             QStringLiteral("=Sum([Amount])"))},
                     {}}}}};
    return r;
}

class FormBuilderTest : public ::testing::TestWithParam<mkmdb::JetVersion> {
protected:
    void SetUp() override {
        dao::registerServers();
        ASSERT_TRUE(dir_.isValid());
    }
    QString write(const QList<FormDesc>& forms, const QString& name,
                  const QList<FormDesc>& reports = {}) {
        mkmdb::DatabaseDesc desc;
        desc.version = GetParam();
        desc.forms = forms;
        desc.reports = reports;
        const QString path = dir_.filePath(name);
        mkmdb::writeDatabase(desc, path);
        return path;
    }
    static schema::SchemaObjects read(const QString& path) {
        schema::TDB db;
        db.UseDao = true;
        db.FileName = path;
        db.CreateEngine();
        db.OpenDatabase(path, false, true, QString());
        schema::SchemaObjects objects;
        db.GetObjects(schema::kObjectForms | schema::kObjectReports, objects);
        return objects;
    }
    QTemporaryDir dir_;
};

}  // namespace

TEST_P(FormBuilderTest, EverySectionControlAndPropertyReadsBack) {
    const schema::SchemaObjects o =
        read(write({ordersForm()}, QStringLiteral("a.mdb"), {report()}));
    ASSERT_TRUE(o.failures.empty());
    ASSERT_EQ(o.forms.size(), 1u);
    const schema::SchemaForm& f = o.forms[0];
    EXPECT_TRUE(f.failure.isEmpty()) << f.failure.toStdString();
    EXPECT_EQ(f.recordSource, QStringLiteral("Orders"));
    EXPECT_EQ(f.property(QStringLiteral("Caption"))->value, QStringLiteral("Bestellungen äöü"));
    EXPECT_EQ(f.property(QStringLiteral("RecordSelectors"))->value, QStringLiteral("NotDefault"));
    EXPECT_EQ(f.property(QStringLiteral("GUID"))->value,
              QStringLiteral("0x") + QString(32, QLatin1Char('1')));
    ASSERT_EQ(f.defaults.size(), 1u);
    EXPECT_EQ(f.defaults[0].name, QStringLiteral("Label"));
    struct Expected {
        const char* name;
        const char* type;
        const char* section;
        const char* parent;
    };
    const Expected expected[] = {{"FormHeader", "FormHeader", "", ""},
                                 {"Detail", "Section", "", ""},
                                 {"tabMain", "Tab", "Detail", ""},
                                 {"pgeMain", "Page", "Detail", "tabMain"},
                                 {"txtCustomer", "TextBox", "Detail", "pgeMain"},
                                 {"lblCustomer", "Label", "Detail", "txtCustomer"},
                                 {"cmdOK", "CommandButton", "Detail", ""}};
    ASSERT_EQ(f.controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(f.controls[i].name, QLatin1String(expected[i].name));
        EXPECT_EQ(f.controls[i].type, QLatin1String(expected[i].type));
        EXPECT_EQ(f.controls[i].section, QLatin1String(expected[i].section));
        EXPECT_EQ(f.controls[i].parent, QLatin1String(expected[i].parent));
    }
    const schema::SchemaControl& customer = f.controls[4];
    EXPECT_EQ(customer.property(QStringLiteral("ControlSource"))->value,
              QStringLiteral("=[First] & \" \" & [Last]"));
    EXPECT_EQ(customer.property(QStringLiteral("BackColor"))->value, QStringLiteral("16777215"));
    const schema::SchemaControl& ok = f.controls[6];
    EXPECT_EQ(ok.property(QStringLiteral("OnClick"))->value, QStringLiteral("[Event Procedure]"));
    EXPECT_EQ(ok.property(QStringLiteral("BackShade"))->value, QStringLiteral("95.0"));
    const schema::SchemaFormProperty* unnamed = ok.property(QStringLiteral("999"));
    ASSERT_NE(unnamed, nullptr);
    EXPECT_FALSE(unnamed->named);
    EXPECT_EQ(unnamed->value, QStringLiteral("1"));
    // An embedded macro reads as its XML.
    EXPECT_EQ(ok.property(QStringLiteral("998"))->value, QString::fromLatin1(kMacro));
    ASSERT_EQ(o.reports.size(), 1u);
    EXPECT_EQ(o.reports[0].controls.size(), 3u);
    EXPECT_EQ(o.reports[0].controls[2].property(QStringLiteral("ControlSource"))->value,
              QStringLiteral("=Sum([Amount])"));
}

// The JSON description's forms and reports: sections, controls nested in
// them and each kind of value, read back as the C++ ones are.
TEST_P(FormBuilderTest, FormsDescribedInJsonReadBack) {
    const char json[] = R"({"forms": [{"name": "frmOrders",
        "properties": [{"name": "RecordSource", "text": "Orders"},
                       {"name": "RecordSelectors", "notDefault": true}],
        "defaults": [{"type": 100, "properties": [{"name": "FontSize", "integer": 11}]}],
        "sections": [{"type": 152, "name": "Detail", "controls": [
          {"type": 109, "name": "txtCustomer", "properties": [
             {"name": "ControlSource", "text": "CustomerID"},
             {"name": "BackColor", "long": 16777215}],
           "controls": [{"type": 100, "name": "lblCustomer",
                         "properties": [{"name": "Caption", "text": "Customer"}]}]},
          {"type": 104, "name": "cmdOK", "properties": [
             {"name": "BackShade", "single": 95.0},
             {"name": "GUID", "hex": "11111111111111111111111111111111"}]}]}]}],
      "reports": [{"name": "rptOrders", "sections": [{"type": 152, "name": "Detail"}]}]})";
    mkmdb::DatabaseDesc desc = mkmdb::DescriptionReader::parse(json, QStringLiteral("forms.json"));
    desc.version = GetParam();
    const QString path = dir_.filePath(QStringLiteral("json.mdb"));
    mkmdb::writeDatabase(desc, path);
    const schema::SchemaObjects o = read(path);
    ASSERT_TRUE(o.failures.empty());
    ASSERT_EQ(o.forms.size(), 1u);
    const schema::SchemaForm& f = o.forms[0];
    EXPECT_TRUE(f.failure.isEmpty()) << f.failure.toStdString();
    EXPECT_EQ(f.recordSource, QStringLiteral("Orders"));
    EXPECT_EQ(f.property(QStringLiteral("RecordSelectors"))->value, QStringLiteral("NotDefault"));
    ASSERT_EQ(f.defaults.size(), 1u);
    EXPECT_EQ(f.defaults[0].name, QStringLiteral("Label"));
    ASSERT_EQ(f.controls.size(), 4u);
    EXPECT_EQ(f.controls[1].name, QStringLiteral("txtCustomer"));
    EXPECT_EQ(f.controls[1].property(QStringLiteral("BackColor"))->value,
              QStringLiteral("16777215"));
    EXPECT_EQ(f.controls[2].name, QStringLiteral("lblCustomer"));
    EXPECT_EQ(f.controls[2].parent, QStringLiteral("txtCustomer"));
    EXPECT_EQ(f.controls[2].property(QStringLiteral("Caption"))->value, QStringLiteral("Customer"));
    EXPECT_EQ(f.controls[3].property(QStringLiteral("BackShade"))->value, QStringLiteral("95.0"));
    EXPECT_EQ(f.controls[3].property(QStringLiteral("GUID"))->value,
              QStringLiteral("0x") + QString(32, QLatin1Char('1')));
    ASSERT_EQ(o.reports.size(), 1u);
    EXPECT_EQ(o.reports[0].name, QStringLiteral("rptOrders"));
}

// A damaged Blob or TypeInfo fails its form, naming the file, the form and
// what is wrong; the other form still reads.
TEST_P(FormBuilderTest, ADamagedDesignFailsAlone) {
    struct Damage {
        const char* title;
        void (*apply)(FormDesc&);
        const char* says;
    };
    const Damage damages[] = {
        {"a record running past the design",
         [](FormDesc& f) {
             f.blob = mkmdb::FormDesignWriter::blob(f, false);
             f.blob.truncate(f.blob.size() - 3);
         },
         "its design (Blob)"},
        {"more children than the design holds",
         [](FormDesc& f) {
             f.blob = mkmdb::FormDesignWriter::blob(f, false);
             f.blob.chop(4);
             f.blob += QByteArray("\xff\x00\x00\x00\x09\x00", 6);
         },
         "its design (Blob)"},
        {"a type list with another signature",
         [](FormDesc& f) {
             f.typeInfo = mkmdb::FormDesignWriter::typeInfo(f, false);
             f.typeInfo[0] = 'X';
         },
         "its controls (TypeInfo)"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.title);
        FormDesc damaged = ordersForm();
        d.apply(damaged);
        FormDesc other = ordersForm();
        other.name = QStringLiteral("frmOther");
        const QString path = write({damaged, other}, QStringLiteral("damaged.mdb"));
        const schema::SchemaObjects o = read(path);
        ASSERT_TRUE(o.failures.empty());
        ASSERT_EQ(o.forms.size(), 2u);
        const QString& failure = o.forms[0].failure;
        EXPECT_TRUE(failure.startsWith(QStringLiteral("Damaged database: '") + path +
                                       "', form 'frmOrders', "))
            << failure.toStdString();
        EXPECT_TRUE(failure.contains(QLatin1String(d.says))) << failure.toStdString();
        EXPECT_TRUE(o.forms[1].failure.isEmpty());
        EXPECT_EQ(o.forms[1].controls.size(), 7u);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, FormBuilderTest, ::testing::Values(mkmdb::JetVersion::Jet4),
                         [](const auto&) { return std::string("Jet4"); });

// Access 97 (Jet 3, the storage tree a compound file in MSysAccessObjects):
// the designs are listed by name and kept as their stored bytes' digest,
// which changes when the design does.
TEST(FormBuilderJet3Test, DesignsAreListedAndComparedByTheirStoredBytes) {
    dao::registerServers();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const FormDesc& f, const QString& name) {
        mkmdb::DatabaseDesc desc;
        desc.version = mkmdb::JetVersion::Jet3;
        desc.forms = {f};
        const QString path = dir.filePath(name);
        mkmdb::writeDatabase(desc, path);
        schema::TDB db;
        db.UseDao = true;
        db.FileName = path;
        db.CreateEngine();
        db.OpenDatabase(path, false, true, QString());
        schema::SchemaObjects objects;
        db.GetObjects(schema::kObjectForms, objects);
        return objects;
    };
    FormDesc changed = ordersForm();
    changed.properties[0] =
        FormPropertyDesc::text(QStringLiteral("Caption"), QStringLiteral("Neu"));
    const schema::SchemaObjects a = write(ordersForm(), QStringLiteral("a.mdb"));
    const schema::SchemaObjects b = write(changed, QStringLiteral("b.mdb"));
    const schema::SchemaObjects again = write(ordersForm(), QStringLiteral("c.mdb"));
    ASSERT_EQ(a.forms.size(), 1u);
    EXPECT_EQ(a.forms[0].name, QStringLiteral("frmOrders"));
    EXPECT_TRUE(a.forms[0].failure.isEmpty()) << a.forms[0].failure.toStdString();
    EXPECT_FALSE(a.forms[0].decoded);
    EXPECT_FALSE(a.forms[0].fingerprint.isEmpty());
    EXPECT_TRUE(a.forms[0].controls.empty());
    EXPECT_NE(a.forms[0].fingerprint, b.forms[0].fingerprint);
    EXPECT_EQ(a.forms[0].fingerprint, again.forms[0].fingerprint);
}
