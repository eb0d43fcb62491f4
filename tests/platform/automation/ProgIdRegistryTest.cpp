/*
 * Checks that objects can be created by ProgID through the one shared registry: a factory is added
 * under a name, creation looks it up ignoring case, and a failure text ends with the ProgID asked
 * for. Entries outlive a test unless removed, so the tests take theirs out again.
 */
#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/automation/DispatchObject.h"
#include "platform/automation/ProgIdRegistry.h"

using automation::AutomationError;
using automation::ProgIdRegistry;

namespace {

class Plain : public automation::DispatchObject {};

// Returns an empty string when creation succeeds; exceptions other than AutomationError pass
// through to the test.
QString creationError(const QString& progId) {
    try {
        automation::createOleObject(progId);
    } catch (const AutomationError& e) {
        return e.text();
    }
    return QString();
}

TEST(ProgIdRegistryTest, CreatesRegisteredServersWhateverTheCase) {
    auto& registry = ProgIdRegistry::instance();
    registry.add("Test.Plain.1", [] { return automation::makeObject<Plain>(); });
    EXPECT_TRUE(automation::createOleObject("test.plain.1").isObject());
    EXPECT_TRUE(registry.remove("Test.Plain.1"));
    EXPECT_FALSE(registry.contains("Test.Plain.1"));
}

TEST(ProgIdRegistryTest, CreationFailuresNameTheProgId) {
    auto& registry = ProgIdRegistry::instance();
    EXPECT_EQ(creationError("Missing.Server"), "Invalid class string, ProgID: \"Missing.Server\"");

    // The factory's message lacks the ProgID, so the suffix expected below must be added during
    // creation.
    registry.add("Test.Broken", []() -> automation::ObjectRef {
        throw AutomationError("Server execution failed");
    });
    EXPECT_EQ(creationError("Test.Broken"),
              "Server execution failed, ProgID: \"Test.Broken\"");
    registry.remove("Test.Broken");
}

}  // namespace
