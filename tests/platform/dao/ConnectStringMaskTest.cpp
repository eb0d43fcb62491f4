// Passwords of connect strings are hidden before anything shows them.
#include <gtest/gtest.h>

#include "platform/dao/ConnectStringMask.h"

using dao::ConnectStringMask;

TEST(ConnectStringMaskTest, HidesEveryPasswordAndKeepsTheRest) {
    const std::pair<const char*, const char*> cases[] = {
        {"ODBC;DSN=Sales;UID=sa;PWD=s3cret;DATABASE=sales",
         "ODBC;DSN=Sales;UID=sa;PWD=***;DATABASE=sales"},
        {"ODBC;DSN=x;pwd=a", "ODBC;DSN=x;pwd=***"},                        // at the end, any case
        {"ODBC;DSN=x;PWD={a;b=c}};d};UID=u", "ODBC;DSN=x;PWD=***;UID=u"},  // braces, "}}"
        {"MS Access;PWD=pa=ss;DATABASE=C:\\db.mdb", "MS Access;PWD=***;DATABASE=C:\\db.mdb"},
        {"Provider=x;Jet OLEDB:Database Password=pw;Data Source=y",
         "Provider=x;Jet OLEDB:Database Password=***;Data Source=y"},
        {" PWD =x;", " PWD =***;"},
        {"PWD=***", "PWD=***"},  // masking twice changes nothing
        {";DATABASE=C:\\a;b.mdb", ";DATABASE=C:\\a;b.mdb"},
        {"ODBC;;DSN=x;", "ODBC;;DSN=x;"},
        {"", ""},
        {"PWD", "PWD"},
        {"UID=PWD=x", "UID=PWD=x"},  // a value that merely holds the word
    };
    for (const auto& [given, want] : cases) {
        EXPECT_EQ(ConnectStringMask::mask(QString::fromLatin1(given)).toStdString(), want) << given;
    }
}
