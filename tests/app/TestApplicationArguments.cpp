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
        QTest::newRow("help-all, the program's options")
            << QStringList({"--help-all"}) << 0 << " [options] [SOURCE [TARGET]]\n"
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
    // What can be answered before the toolkit takes out its own options.
    void endsBeforeWindowSystem_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("ends");
        QTest::newRow("nothing") << QStringList() << false;
        QTest::newRow("two files") << QStringList({"a.mdb", "b.mdb"}) << false;
        QTest::newRow("version") << QStringList({"--version"}) << true;
        QTest::newRow("help after a file") << QStringList({"a.mdb", "-h"}) << true;
        QTest::newRow("help-all") << QStringList({"--help-all"}) << true;
        QTest::newRow("three files") << QStringList({"a.mdb", "b.mdb", "c.mdb"}) << true;
        QTest::newRow("the toolkit's options, read after it took them")
            << QStringList({"-platform", "offscreen", "--version"}) << false;
        QTest::newRow("unknown option") << QStringList({"--bogus"}) << false;
    }
    void endsBeforeWindowSystem() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, ends);
        QCOMPARE(ApplicationArguments::EndsBeforeWindowSystem(
                     QStringList{QStringLiteral("skemvar")} + arguments),
                 ends);
    }

    // The program itself: what it prints, where, and its exit status; none
    // of these opens a window. Without a window system (no display for the
    // X11 platform) --help, --version and a wrong number of files still
    // answer, as on a server.
    void program_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("windowSystem");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");  // the whole output, or its first line for --help
        QTest::addColumn<QString>("err");
        const QString usage =
            QStringLiteral("Usage: " SKEMVAR_APP " [options] [SOURCE [TARGET]]\n");
        const QString threeFiles = QStringLiteral(
            "skemvar: 3 files given; a comparison takes two (SOURCE and TARGET)\n"
            "Usage: skemvar [SOURCE [TARGET]]\n");
        QTest::newRow("version") << QStringList({"--version"}) << true << 0 << "skemvar 1.0.1\n"
                                 << "";
        QTest::newRow("the toolkit's options are its own")
            << QStringList({"-platform", "offscreen", "--version"}) << true << 0
            << "skemvar 1.0.1\n"
            << "";
        QTest::newRow("three files")
            << QStringList({"a.mdb", "b.mdb", "c.mdb"}) << true << 2 << "" << threeFiles;
        QTest::newRow("version, no window system")
            << QStringList({"--version"}) << false << 0 << "skemvar 1.0.1\n"
            << "";
        QTest::newRow("help, no window system")
            << QStringList({"--help"}) << false << 0 << usage << "";
        QTest::newRow("help-all, no window system")
            << QStringList({"--help-all"}) << false << 0 << usage << "";
        QTest::newRow("three files, no window system")
            << QStringList({"a.mdb", "b.mdb", "c.mdb"}) << false << 2 << "" << threeFiles;
    }
    void program() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, windowSystem);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        if (windowSystem) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            // Loading the X11 platform here would fail and abort.
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        }
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(SKEMVAR_APP), arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
        if (out.startsWith(QStringLiteral("Usage: "))) {
            QCOMPARE(output.left(output.indexOf(QLatin1Char('\n')) + 1), out);
            QVERIFY2(output.contains(QStringLiteral("The target database (.mdb, .accdb).")),
                     qPrintable(output));
        } else {
            QCOMPARE(output, out);
        }
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), err);
        QCOMPARE(process.exitCode(), status);
    }
};

QTEST_MAIN(TestApplicationArguments)
#include "TestApplicationArguments.moc"
