#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <optional>

#include "app/ApplicationArguments.h"
#include "app/ApplicationSetUp.h"

using app::ApplicationArguments;

namespace {

// An X server on loopback (display 127.0.0.1:N, TCP port 6000 + N) that
// takes connections into its backlog and never answers them.
class SilentDisplayServer {
public:
    SilentDisplayServer() {
        for (int number = 60; number < 100 && display_.isEmpty(); ++number) {
            fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
            if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(fd_, 8) == 0) {
                display_ = QStringLiteral("127.0.0.1:%1").arg(number);
            } else {
                ::close(fd_);
                fd_ = -1;
            }
        }
    }
    ~SilentDisplayServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    SilentDisplayServer(const SilentDisplayServer&) = delete;
    SilentDisplayServer& operator=(const SilentDisplayServer&) = delete;

    // Empty when no port was free.
    QString display() const { return display_; }

private:
    int fd_ = -1;
    QString display_;
};

}  // namespace

// The window's command line: in process for each case, and the real
// program for what it prints and the exit status.
class TestApplicationArguments : public QObject {
    Q_OBJECT

    // Where the program is run: under the offscreen platform; under X11
    // with no display; or with a display that takes the connection and
    // never answers.
    enum Display { Offscreen, NoDisplay, SilentDisplay };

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
        QTest::newRow("help-all, and the toolkit's")
            << QStringList({"--help-all"}) << 0
            << "Qt's options:\n  -platform <platformName[:options]>" << QStringList();
        QTest::newRow("the toolkit's options are left to it")
            << QStringList({"-platform", "offscreen", "a.mdb", "-style=Fusion", "--reverse",
                            "--qwindowtitle", "T", "b.mdb"})
            << -1 << "" << QStringList({"a.mdb", "b.mdb"});
        QTest::newRow("a toolkit option's name after --")
            << QStringList({"--", "-reverse"}) << -1 << "" << QStringList({"-reverse"});
        QTest::newRow("an unknown option with one dash")
            << QStringList({"-bogus"}) << 2 << "skemvar: Unknown options: b, o, g, u, s.\n"
            << QStringList();
        QTest::newRow("a toolkit option with a value it does not take so")
            << QStringList({"--platform=xcb"}) << 2 << "skemvar: Unknown option 'platform'.\n"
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
        QTest::newRow("the toolkit's options and --version")
            << QStringList({"-platform", "offscreen", "--version"}) << true;
        QTest::newRow("the toolkit's options and two files")
            << QStringList({"-platform", "offscreen", "a.mdb", "-style", "Fusion", "b.mdb"})
            << false;
        QTest::newRow("unknown option") << QStringList({"--bogus"}) << true;
        QTest::newRow("unknown option among the toolkit's")
            << QStringList({"-platform", "offscreen", "--bogus"}) << true;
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
    // X11 platform), or with a display that never answers, --help,
    // --version, a wrong number of files and an unknown option still
    // answer at once, as on a server.
    void program_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("display");  // a Display value
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");  // the whole output, or its first line for --help
        QTest::addColumn<QString>("err");
        const QString usage =
            QStringLiteral("Usage: " SKEMVAR_APP " [options] [SOURCE [TARGET]]\n");
        const QString shortUsage = QStringLiteral("Usage: skemvar [SOURCE [TARGET]]\n");
        const QString threeFiles =
            QStringLiteral("skemvar: 3 files given; a comparison takes two (SOURCE and TARGET)\n") +
            shortUsage;
        const QString bogus = QStringLiteral("skemvar: Unknown option 'bogus'.\n") + shortUsage;
        QTest::newRow("version") << QStringList({"--version"}) << int(Offscreen) << 0
                                 << "skemvar 1.0.1\n"
                                 << "";
        QTest::newRow("the toolkit's options are its own")
            << QStringList({"-platform", "offscreen", "--version"}) << int(Offscreen) << 0
            << "skemvar 1.0.1\n"
            << "";
        QTest::newRow("three files")
            << QStringList({"a.mdb", "b.mdb", "c.mdb"}) << int(Offscreen) << 2 << "" << threeFiles;
        QTest::newRow("unknown option")
            << QStringList({"--bogus"}) << int(Offscreen) << 2 << "" << bogus;
        QTest::newRow("version, no window system")
            << QStringList({"--version"}) << int(NoDisplay) << 0 << "skemvar 1.0.1\n"
            << "";
        QTest::newRow("help, no window system")
            << QStringList({"--help"}) << int(NoDisplay) << 0 << usage << "";
        QTest::newRow("help-all, no window system")
            << QStringList({"--help-all"}) << int(NoDisplay) << 0 << usage << "";
        QTest::newRow("three files, no window system")
            << QStringList({"a.mdb", "b.mdb", "c.mdb"}) << int(NoDisplay) << 2 << "" << threeFiles;
        QTest::newRow("unknown option, no window system")
            << QStringList({"--bogus", "a.mdb"}) << int(NoDisplay) << 2 << "" << bogus;
        QTest::newRow("unknown option beside the toolkit's, no window system")
            << QStringList({"-platform", "xcb", "--bogus"}) << int(NoDisplay) << 2 << "" << bogus;
        QTest::newRow("unknown option, a display that does not answer")
            << QStringList({"--bogus"}) << int(SilentDisplay) << 2 << "" << bogus;
        QTest::newRow("help-all, a display that does not answer")
            << QStringList({"--help-all"}) << int(SilentDisplay) << 0 << usage << "";
    }
    void program() {
        QFETCH(QStringList, arguments);
        QFETCH(int, display);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        std::optional<SilentDisplayServer> silent;
        if (display == Offscreen) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            // Loading the X11 platform here would fail and abort, or wait.
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            environment.remove(QStringLiteral("DISPLAY"));
        }
        if (display == SilentDisplay) {
            silent.emplace();
            QVERIFY(!silent->display().isEmpty());
            environment.insert(QStringLiteral("DISPLAY"), silent->display());
        }
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(SKEMVAR_APP), arguments);
        QVERIFY2(process.waitForFinished(display == SilentDisplay ? 15000 : 60000),
                 "the program did not answer");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
        if (out.startsWith(QStringLiteral("Usage: "))) {
            QCOMPARE(output.left(output.indexOf(QLatin1Char('\n')) + 1), out);
            QVERIFY2(output.contains(QStringLiteral("The target database (.mdb, .accdb).")),
                     qPrintable(output));
            if (arguments.contains(QStringLiteral("--help-all")))
                QVERIFY2(output.contains(QStringLiteral("  -platform <platformName[:options]>")),
                         qPrintable(output));
            else
                QVERIFY2(!output.contains(QStringLiteral("-platform")), qPrintable(output));
        } else {
            QCOMPARE(output, out);
        }
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), err);
        QCOMPARE(process.exitCode(), status);
    }
};

QTEST_MAIN(TestApplicationArguments)
#include "TestApplicationArguments.moc"
