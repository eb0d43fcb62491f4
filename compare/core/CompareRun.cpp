#include "compare/core/CompareRun.h"

#include <QFileInfo>
#include <memory>

#include "compare/core/DatabaseOpenError.h"
#include "compare/core/ObjectTreeBuilder.h"
#include "compare/core/TreeBuilder.h"
#include "platform/automation/AutomationError.h"
#include "schema/SchemaSnapshot.h"
#include "schema/TDB.h"

namespace compare {

namespace {

void openDatabase(schema::TDB& db, const QString& path, const QString& password) {
    const QString connect = CompareRun::ConnectOptionsFor(password);
    db.UseDao = true;
    db.FileName = path;
    db.ConnectOptions = connect;
    db.Password = password;  // whole, even with ";" or "=" in it
    db.CreateEngine();       // a missing engine shows when the database is opened
    try {
        db.OpenDatabase(path, false, true, connect);
    } catch (const automation::AutomationError& e) {
        throw DatabaseOpenError(path, e.text());
    }
}

// Frees the source connection and then the target's, and puts the cursor
// back, however the run ends.
struct RunCleanup {
    std::unique_ptr<schema::SchemaSource> a;
    std::unique_ptr<schema::SchemaSource> b;
    const std::function<void()>* restoreCursor = nullptr;

    RunCleanup() = default;
    RunCleanup(const RunCleanup&) = delete;
    RunCleanup& operator=(const RunCleanup&) = delete;
    ~RunCleanup() {
        if (restoreCursor && *restoreCursor) (*restoreCursor)();
        a.reset();
        b.reset();
    }
};

}  // namespace

CompareRun::CompareRun(const FieldPropertyCatalogue& catalogue, MessagePump* pump)
    : catalogue_(catalogue), pump_(pump) {}

bool CompareRun::FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

QString CompareRun::ConnectOptionsFor(const QString& password) {
    return password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password;
}

std::unique_ptr<schema::SchemaSource> CompareRun::open(const QString& path,
                                                       const QString& password) const {
    if (AcceptSnapshots && schema::SchemaSnapshot::looksLikeSnapshot(path)) {
        return schema::SchemaSnapshot::load(path);
    }
    auto db = std::make_unique<schema::TDB>();
    openDatabase(*db, path, password);
    return db;
}

void CompareRun::Run(const QString& sourcePath, const QString& sourcePassword,
                     const QString& targetPath, const QString& targetPassword,
                     const CompareTrees& trees) {
    RunCleanup cleanup;
    auto report = [this](CompareStep step, int done, int total) {
        if (progress) progress(step, done, total);
    };
    report(CompareStep::OpenSource, 0, 0);
    cleanup.a = open(sourcePath, sourcePassword);
    report(CompareStep::OpenTarget, 0, 0);
    cleanup.b = open(targetPath, targetPassword);
    if (!SourceName.isEmpty()) cleanup.a->DatabaseName = SourceName;
    if (!TargetName.isEmpty()) cleanup.b->DatabaseName = TargetName;
    if (setBusyCursor) {
        setBusyCursor();
        cleanup.restoreCursor = &restoreCursor;
    }
    schema::SchemaSource& a = *cleanup.a;
    schema::SchemaSource& b = *cleanup.b;
    TreeBuilder builder(catalogue_, pump_);
    CompareStep step = CompareStep::SourceStructure;
    if (progress) {
        builder.onTable = [&](int done, int total) { progress(step, done, total); };
    }
    auto pump = [this] {
        if (pump_) pump_->ProcessMessages();
    };
    builder.ShowStructure(a, trees.sourceStructure);
    pump();
    step = CompareStep::TargetStructure;
    builder.ShowStructure(b, trees.targetStructure);
    pump();
    step = CompareStep::SourceDifferences;
    builder.ShowDifferences(a, b, trees.sourceDifferences);
    pump();
    step = CompareStep::TargetDifferences;
    builder.ShowDifferences(b, a, trees.targetDifferences);
    pump();
    if (ObjectKinds == 0) {
        Objects = ObjectComparison{};
        return;
    }
    schema::SchemaObjects objectsA;
    schema::SchemaObjects objectsB;
    a.GetObjects(ObjectKinds, objectsA);
    b.GetObjects(ObjectKinds, objectsB);
    Objects = ObjectComparison::compare(ObjectKinds, objectsA, objectsB, CodeCase, FormNoise);
    ObjectTreeBuilder::ShowStructure(objectsA, ObjectKinds, trees.sourceStructure);
    ObjectTreeBuilder::ShowStructure(objectsB, ObjectKinds, trees.targetStructure);
    ObjectTreeBuilder::ShowDifferences(Objects, trees.sourceDifferences, trees.targetDifferences);
    pump();
}

}  // namespace compare
