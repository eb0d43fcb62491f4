/*
 * Gives the TDB tests a temporary directory with one freshly written database, and helpers that
 * open it through DAO or ADO. SetUp fills the ProgID registry and writes the file for the version
 * under test, so path_ is ready before a test body runs. The open helpers fill in the TDB's
 * fields, then call CreateEngine and OpenDatabase in that order. An error from either reaches the
 * test, where failure() turns it into text.
 */
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/automation/AutomationError.h"
#include "platform/automation/ProgIdRegistry.h"
#include "platform/dao/DaoServers.h"
#include "schema/StringList.h"
#include "schema/TDB.h"
#include "tests/platform/jet/JetFixtures.h"
#include "tools/mkmdb/DatabaseWriter.h"

namespace tdbtest {

// The engine fixture on disk, and TDBs opened on it as the Compare command
// and the ADO path open them. Every test starts with all servers present.
class TDBFixture : public ::testing::TestWithParam<mkmdb::JetVersion> {
protected:
    void SetUp() override {
        dao::registerServers();
        ASSERT_TRUE(dir_.isValid());
        path_ = write(jettest::fixtureDesc(GetParam()), QStringLiteral("fixture.mdb"));
    }
    // The registry outlives the test, so ProgIDs a test removed are put back.
    void TearDown() override { dao::registerServers(); }

    QString write(const mkmdb::DatabaseDesc& desc, const QString& name) {
        const QString path = dir_.filePath(name);
        mkmdb::writeDatabase(desc, path);
        return path;
    }
    // As the Compare command opens a database.
    static std::unique_ptr<schema::TDB> openDao(const QString& path,
                                                const QString& password = QString()) {
        auto db = std::make_unique<schema::TDB>();
        const QString connect = password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password;
        db->UseDao = true;
        db->FileName = path;
        db->ConnectOptions = connect;
        db->CreateEngine();
        db->OpenDatabase(path, false, true, connect);
        return db;
    }
    static std::unique_ptr<schema::TDB> openAdo(const QString& path,
                                                const QString& password = QString()) {
        auto db = std::make_unique<schema::TDB>();
        db->UseDao = false;
        db->FileName = path;
        db->ConnectOptions = password;
        // CreateEngine builds the connection string from FileName and ConnectOptions, so both must
        // be set first.
        db->CreateEngine();
        db->OpenDatabase(path, false, true, QString());
        return db;
    }
    static QStringList items(const schema::StringList& list) {
        QStringList out;
        for (const QString& s : list.items()) out << s;
        return out;
    }
    // Empty text means that nothing was thrown. Exceptions of other types pass through.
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

}  // namespace tdbtest
