// Saves pictures of the application's windows for the documentation:
//   skemvar-appshots OUTDIR SOURCE.mdb SOURCE_PASSWORD TARGET.mdb TARGET_PASSWORD
//                    [SOURCE.json TARGET.json [APP_SOURCE.mdb APP_TARGET.mdb]]
// writes main-window.png (after a Compare), options.png, database.png and
// about.png; with two schema snapshots also modules.png, the two difference
// trees of their VBA projects as the window's tree views draw them; with a
// second pair of databases also application.png, the window after a Compare
// of that pair's VBA projects, macros, forms and reports. Run it under a
// virtual X server (tools/screenshot does likewise).
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>

#include "app/ApplicationSetUp.h"
#include "app/TfrmAbout.h"
#include "compare/core/ObjectComparison.h"
#include "compare/core/ObjectTreeBuilder.h"
#include "compare/core/TreeBuilder.h"
#include "compare/forms/NodeImageList.h"
#include "compare/forms/StoreTreeView.h"
#include "compare/forms/TfrmDBDiff.h"
#include "compare/forms/TfrmOption.h"
#include "compare/forms/TreeStoreModel.h"
#include "connect/TfrmDbConnect.h"
#include "msg/MsgConstants.h"
#include "msg/MsgTestHook.h"
#include "platform/dao/DaoServers.h"
#include "schema/ObjectKinds.h"
#include "schema/SchemaSnapshot.h"
#include "schema/SnapshotError.h"

namespace {

bool save(QWidget* window, const QString& path) {
    QApplication::processEvents();
    const bool ok = window->grab().save(path);
    if (!ok) std::fprintf(stderr, "skemvar-appshots: cannot write %s\n", qPrintable(path));
    return ok;
}

// Takes the picture of a modal dialog once it is up, then closes it.
void shootModal(QDialog* dialog, const QString& path, const std::function<void()>& open, bool& ok) {
    QTimer::singleShot(300, dialog, [dialog, path, &ok] {
        ok = save(dialog, path) && ok;
        dialog->close();
    });
    open();
}

// The two difference trees of two snapshots' VBA projects, every node
// open, under the captions the window gives them.
bool shootModules(const QString& sourcePath, const QString& targetPath, const QString& path) {
    std::unique_ptr<schema::SchemaSnapshot> source;
    std::unique_ptr<schema::SchemaSnapshot> target;
    try {
        source = schema::SchemaSnapshot::load(sourcePath);
        target = schema::SchemaSnapshot::load(targetPath);
    } catch (const schema::SnapshotError& e) {
        std::fprintf(stderr, "skemvar-appshots: %s\n", qPrintable(e.text()));
        return false;
    }
    const schema::ObjectKinds kinds = schema::kObjectModules | schema::kObjectReferences;
    schema::SchemaObjects a;
    schema::SchemaObjects b;
    source->GetObjects(kinds, a);
    target->GetObjects(kinds, b);
    const compare::ObjectComparison c = compare::ObjectComparison::compare(kinds, a, b);
    compare::TreeStore sourceDiff;
    compare::TreeStore targetDiff;
    for (auto [tree, name] : {std::pair{&sourceDiff, source->DatabaseName},
                              std::pair{&targetDiff, target->DatabaseName}}) {
        tree->BeginUpdate();
        const compare::NodeId root = tree->AddChild(compare::kNoNode, name);
        compare::TreeBuilder::SetNodeImage(*tree, root, compare::kImageDatabase);
        tree->EndUpdate();
    }
    compare::ObjectTreeBuilder::ShowDifferences(c, sourceDiff, targetDiff);
    compareforms::NodeImageList images;
    QWidget window;
    auto* sides = new QHBoxLayout(&window);
    sides->setContentsMargins(0, 0, 0, 0);
    sides->setSpacing(3);
    const std::pair<compare::TreeStore*, const char*> trees[] = {
        {&sourceDiff, "Objects Missed or Diffrent in Target Database:"},
        {&targetDiff, "Objects Missed or Diffrent in Source Database:"}};
    for (const auto& [tree, caption] : trees) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        auto* label = new QLabel(QString::fromLatin1(caption));
        label->setContentsMargins(4, 4, 4, 4);
        column->addWidget(label);
        auto* view = new compareforms::StoreTreeView(*tree, images);
        view->storeModel()->setMarksDiffLines(true);
        column->addWidget(view, 1);
        sides->addLayout(column);
        view->expandRecursively(view->model()->index(0, 0));
    }
    window.resize(1000, 560);
    window.show();
    return save(&window, path);
}

// Compares two databases in the window with the given boxes of "Also
// compare" ticked, then opens a table and every group of deeper objects on
// each side and every difference below, as a user would; the difference
// trees are left at their top (`fromTop`) or scrolled to their bottom.
bool compareAndOpen(compareforms::TfrmDBDiff& frmDBDiff, const char* source,
                    const char* sourcePassword, const char* target, const char* targetPassword,
                    schema::ObjectKinds kinds, bool fromTop) {
    frmDBDiff.SourcePath = QString::fromLocal8Bit(source);
    frmDBDiff.SourcePassword = QString::fromLocal8Bit(sourcePassword);
    frmDBDiff.TargetPath = QString::fromLocal8Bit(target);
    frmDBDiff.TargetPassword = QString::fromLocal8Bit(targetPassword);
    frmDBDiff.txtDB1->setText(frmDBDiff.SourcePath);
    frmDBDiff.txtDB2->setText(frmDBDiff.TargetPath);
    frmDBDiff.AlsoCompare = kinds;
    // A message here means the Compare failed: answer it and say so.
    msg::MsgTestHook::queueAnswer(msg::IDOK);
    frmDBDiff.btCompare->click();
    if (msg::MsgTestHook::dialogsCreated() > 0) {
        std::fprintf(stderr, "skemvar-appshots: %s\n", qPrintable(msg::MsgTestHook::lastText()));
        return false;
    }
    msg::MsgTestHook::clear();
    frmDBDiff.resize(1000, 740);
    QApplication::processEvents();
    for (QSplitter* sides : {frmDBDiff.Splitter1, frmDBDiff.Splitter2}) sides->setSizes({497, 497});
    for (compareforms::StoreTreeView* view :
         {frmDBDiff.tvDb1, frmDBDiff.tvDb2, frmDBDiff.tvDb1Diff, frmDBDiff.tvDb2Diff}) {
        const QModelIndex root = view->model()->index(0, 0);
        const QModelIndex first = view->model()->index(0, 0, root);
        const bool structure = view->model()->rowCount(root) >= 2 &&
                               first.data().toString() == QStringLiteral("Tables");
        if (structure) {
            view->expand(view->model()->index(0, 0, first));
            for (int row = 1; row < view->model()->rowCount(root); ++row) {
                view->expand(view->model()->index(row, 0, root));
            }
        } else {
            view->expandRecursively(root);
            if (fromTop)
                view->scrollToTop();
            else
                view->scrollToBottom();  // the deeper objects, below the tables
        }
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 6 && argc != 8 && argc != 10) {
        std::fprintf(stderr,
                     "usage: skemvar-appshots OUTDIR SOURCE PASSWORD TARGET PASSWORD "
                     "[SOURCE.json TARGET.json [APP_SOURCE APP_TARGET]]\n");
        return 2;
    }
    app::SetUpApplication();
    dao::registerServers();

    const QDir out(QString::fromLocal8Bit(argv[1]));
    compareforms::TfrmDBDiff frmDBDiff;
    auto* frmOption = new compareforms::TfrmOption(&frmDBDiff);
    auto* frmDbConnect = new dbconnect::TfrmDbConnect(&frmDBDiff);
    auto* frmAbout = new app::TfrmAbout(&frmDBDiff);
    frmDBDiff.AttachForms(frmOption, frmDbConnect, frmAbout);
    frmDBDiff.show();
    QApplication::processEvents();

    // Every box of "Also compare" ticked, so that the trees show indexes,
    // relationships, links and query SQL too.
    if (!compareAndOpen(frmDBDiff, argv[2], argv[3], argv[4], argv[5], schema::kAllObjectKinds,
                        false))
        return 1;
    bool ok = save(&frmDBDiff, out.filePath(QStringLiteral("main-window.png")));

    shootModal(
        frmOption, out.filePath(QStringLiteral("options.png")),
        [&] { frmDBDiff.btOption->click(); }, ok);
    frmDbConnect->txtAccessPassword->setText(frmDBDiff.SourcePassword);
    shootModal(
        frmDbConnect, out.filePath(QStringLiteral("database.png")),
        [&] { frmDBDiff.btBrowsDb1->click(); }, ok);
    shootModal(
        frmAbout, out.filePath(QStringLiteral("about.png")), [&] { frmDBDiff.Button1->click(); },
        ok);
    if (argc >= 8) {
        ok = shootModules(QString::fromLocal8Bit(argv[6]), QString::fromLocal8Bit(argv[7]),
                          out.filePath(QStringLiteral("modules.png"))) &&
             ok;
    }
    if (argc == 10) {
        // The application only: "VBA modules and references", "Macros" and
        // "Forms and reports" ticked, every difference open from the top.
        // The window taller and its lower pane most of it, so that the module's
        // lines, the macro's and the form's controls all show.
        const bool compared = compareAndOpen(frmDBDiff, argv[8], "", argv[9], "",
                                             schema::kObjectModules | schema::kObjectReferences |
                                                 schema::kObjectMacros | schema::kObjectForms |
                                                 schema::kObjectReports,
                                             true);
        if (compared) {
            frmDBDiff.resize(1000, 940);
            QApplication::processEvents();
            const int panes = frmDBDiff.Splitter3->height() - frmDBDiff.Splitter3->handleWidth();
            frmDBDiff.Splitter3->setSizes({230, panes - 230});
            QApplication::processEvents();
            for (compareforms::StoreTreeView* view : {frmDBDiff.tvDb1Diff, frmDBDiff.tvDb2Diff})
                view->scrollToTop();
        }
        ok = compared && save(&frmDBDiff, out.filePath(QStringLiteral("application.png"))) && ok;
    }
    return ok ? 0 : 1;
}
