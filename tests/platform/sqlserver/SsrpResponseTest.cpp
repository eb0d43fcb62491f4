#include <gtest/gtest.h>

#include "platform/sqlserver/SsrpResponse.h"

using sqlserver::SsrpResponse;

namespace {

QByteArray raw(std::initializer_list<unsigned char> head, const QByteArray& text) {
    QByteArray b;
    for (unsigned char c : head) b.append(static_cast<char>(c));
    return b + text;
}

struct Case {
    const char* name;
    QByteArray datagram;
    QStringList expected;
};

TEST(SsrpResponse, TurnsAnswersIntoServerNames) {
    const Case cases[] = {
        {"default and named instance",
         SsrpResponse::encode(
             {"ServerName;DBHOST;InstanceName;MSSQLSERVER;IsClustered;No;Version;15.0.2000.5;"
              "tcp;1433",
              "ServerName;DBHOST;InstanceName;SALES;IsClustered;No;Version;15.0.2000.5;tcp;50123"}),
         {"DBHOST", "DBHOST\\SALES"}},
        {"default instance in lower case",
         SsrpResponse::encode({"ServerName;web1;InstanceName;mssqlserver;tcp;1433"}),
         {"web1"}},
        {"empty value kept in step",
         SsrpResponse::encode({"ServerName;H2;InstanceName;X;Version;;tcp;1"}),
         {"H2\\X"}},
        {"wrong type byte", raw({0x04, 10, 0}, "ServerName"), {}},
        {"shorter than its header", raw({0x05, 1}, ""), {}},
        {"size beyond the datagram", raw({0x05, 0xFF, 0}, "ServerName;A;;"), {}},
        {"no host name", SsrpResponse::encode({"InstanceName;X;tcp;1"}), {}},
        {"control character in the host",
         SsrpResponse::encode({QStringLiteral("ServerName;A\x01"
                                              "B;InstanceName;X")}),
         {}},
        {"trailing garbage without pairs", SsrpResponse::encode({"ServerName"}), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SsrpResponse::serverNames(c.datagram), c.expected) << c.name;
    }
}

}  // namespace
