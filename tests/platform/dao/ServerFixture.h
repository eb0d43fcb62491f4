#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/automation/AutomationError.h"
#include "platform/automation/ProgIdRegistry.h"
#include "platform/dao/DaoServers.h"
#include "tests/platform/jet/JetFixtures.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace daotest {

// The engine fixture written to a temporary folder, for the servers that
// open files by name.
class ServerFixture : public ::testing::TestWithParam<mkmdb::JetVersion> {
protected:
    void SetUp() override {
        dao::registerServers();
        ASSERT_TRUE(dir_.isValid());
        path_ = write(jettest::fixtureDesc(GetParam()), QStringLiteral("fixture.mdb"));
    }
    QString write(const mkmdb::DatabaseDesc& desc, const QString& name) {
        const QString path = dir_.filePath(name);
        mkmdb::writeDatabase(desc, path);
        return path;
    }
    // The text an automation call fails with; empty when it does not fail.
    template <class F>
    static QString failure(F&& f) {
        try {
            f();
        } catch (const automation::AutomationError& e) {
            return e.text();
        }
        return QString();
    }

    QTemporaryDir dir_;
    QString path_;
};

}  // namespace daotest
