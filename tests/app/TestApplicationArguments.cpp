#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/ApplicationArguments.h"
#include "app/ApplicationSetUp.h"

using app::ApplicationArguments;

// The window's command line: in process for each case, and the real
// program for what it prints and the exit status.
class TestApplicationArguments : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        app::SetUpApplication();
    }

    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");         // -1: the window opens
        QTest::addColumn<QString>("message");    // what Message holds
        QTest::addColumn<QStringList>("paths");  // relative to the test's folder
        QTest::newRow("nothing") << QStringList() << -1 << "" << QStringList();
        QTest::newRow("source only")
            << QStringList({"a.mdb"}) << -1 << "" << QStringList({"a.mdb"});
        QTest::newRow("source and target") << QStringList({"a.mdb", "sub/../b.accdb"}) << -1 << ""
                                           << QStringList({"a.mdb", "b.accdb"});
        QTest::newRow("a file named like an option, after --")
            << QStringList({"--", "--odd.mdb"}) << -1 << "" << QStringList({"--odd.mdb"});
        QTest::newRow("version") << QStringList({"--version"}) << 0 << "skemvar 1.0.1\n"
                                 << QStringList();
        QTest::newRow("help") << QStringList({"--help"}) << 0 << " [options] [SOURCE [TARGET]]\n"
                              << QStringList();
        QTest::newRow("three files")
            << QStringList({"a.mdb", "b.mdb", "c.mdb"}) << 2
            << "skemvar: 3 files given; a comparison takes two (SOURCE and TARGET)\n"
            << QStringList();
        QTest::newRow("unknown option")
            << QStringList({"--bogus", "a.mdb"}) << 2 << "skemvar: Unknown option 'bogus'.\n"
            << QStringList();
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QStringList, paths);
        const QString cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
        const ApplicationArguments parsed(QStringList{QStringLiteral("skemvar")} + arguments);
        QVERIFY(QDir::setCurrent(cwd));
        QCOMPARE(parsed.ExitStatus.value_or(-1), status);
        if (message.isEmpty()) {
            QCOMPARE(parsed.Message, QString());
        } else {
            QVERIFY2(parsed.Message.contains(message), qPrintable(parsed.Message));
        }
        QStringList expected;
        for (const QString& path : paths) expected << QDir(dir_.path()).absoluteFilePath(path);
        for (QString& path : expected) path = QDir::cleanPath(path);
        QCOMPARE(parsed.Paths, expected);
    }

    // The program itself: what it prints, where, and its exit status; none
    // of these opens a window.
    void program_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("version") << QStringList({"--version"}) << 0 << "skemvar 1.0.1\n"
                                 << "";
        QTest::newRow("the toolkit's options are its own")
            << QStringList({"-platform", "offscreen", "--version"}) << 0 << "skemvar 1.0.1\n"
            << "";
        QTest::newRow("three files")
            << QStringList({"a.mdb", "b.mdb", "c.mdb"}) << 2 << ""
            << "skemvar: 3 files given; a comparison takes two (SOURCE and TARGET)\n"
               "Usage: skemvar [SOURCE [TARGET]]\n";
    }
    void program() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(SKEMVAR_APP), arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()), out);
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), err);
        QCOMPARE(process.exitCode(), status);
    }
};

QTEST_MAIN(TestApplicationArguments)
#include "TestApplicationArguments.moc"
