#include <gtest/gtest.h>

#include "SsrpResponder.h"
#include "platform/automation/AutomationError.h"
#include "platform/sqlserver/SsrpDiscovery.h"
#include "platform/sqlserver/SsrpResponse.h"

using sqlserver::SsrpDiscovery;
using sqlserver::SsrpResponse;

namespace {

constexpr std::chrono::milliseconds kWait{1000};

TEST(SsrpDiscovery, CollectsEveryInstanceOnceInArrivalOrder) {
    testpeers::SsrpResponder responder({
        SsrpResponse::encode({"ServerName;ALPHA;InstanceName;MSSQLSERVER;tcp;1433",
                              "ServerName;ALPHA;InstanceName;REPORTS;tcp;1500"}),
        SsrpResponse::encode({"ServerName;BETA;InstanceName;SQLEXPRESS;tcp;1600"}),
        QByteArray("not an answer"),
        // The same host answering twice, in other letter case.
        SsrpResponse::encode({"ServerName;alpha;InstanceName;reports;tcp;1500"}),
    });
    const SsrpDiscovery discovery(QStringLiteral("127.0.0.1"), responder.port(), kWait);
    EXPECT_EQ(discovery.listServers(),
              QStringList({"ALPHA", "ALPHA\\REPORTS", "BETA\\SQLEXPRESS"}));
    EXPECT_EQ(responder.requests(), 1);
}

TEST(SsrpDiscovery, NobodyAnsweringGivesAnEmptyList) {
    // A responder with nothing to say: its port is open, so no ICMP error.
    testpeers::SsrpResponder responder({});
    const SsrpDiscovery discovery(QStringLiteral("127.0.0.1"), responder.port(), kWait);
    EXPECT_TRUE(discovery.listServers().isEmpty());
}

#if defined(SKEMVAR_LOOPBACK_ONLY)
TEST(SsrpDiscovery, LoopbackBuildRefusesEveryOtherDestination) {
    for (const char* address : {"255.255.255.255", "10.1.2.3", "127.0.0.2", "localhost"}) {
        EXPECT_FALSE(SsrpDiscovery::destinationAllowed(QString::fromLatin1(address))) << address;
        const SsrpDiscovery discovery(QString::fromLatin1(address), 1434, kWait);
        EXPECT_THROW(discovery.listServers(), automation::AutomationError) << address;
    }
    EXPECT_TRUE(SsrpDiscovery::destinationAllowed(QStringLiteral("127.0.0.1")));
}
#endif

}  // namespace
