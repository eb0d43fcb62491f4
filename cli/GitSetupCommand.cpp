#include "cli/GitSetupCommand.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <optional>

#include "cli/CliVersion.h"
#include "cli/GitAttributesFile.h"
#include "cli/GitProcess.h"
#include "schema/MessageText.h"

namespace cli {

namespace {

const char* const kUsage =
    "usage: skemvar-cli git-setup [--local | --global | --system] [--undo]\n";

const char* const kHelp =
    "\n"
    "Sets git up to show what changed inside Access files: writes the diff\n"
    "driver 'access' (textconv, binary, cachetextconv, xfuncname, command,\n"
    "trustExitCode) and the difftool 'skemvar' into git's configuration with\n"
    "git config, and for the repository (--local, the default) adds\n"
    "  *.mdb *.accdb *.accda *.mde *.accde diff=access\n"
    "to its .gitattributes, a line each, under a comment that marks them.\n"
    "It never overwrites a driver or tool of those names that it did not write.\n"
    "\n"
    "Options:\n"
    "  --local       the repository's configuration (.git/config; default)\n"
    "  --global      the user's (~/.gitconfig)\n"
    "  --system      the machine's (/etc/gitconfig)\n"
    "  --undo        remove what git-setup wrote there, and nothing else\n"
    "  -h, --help    print this help\n"
    "  --version     print the version\n"
    "\n"
    "Then: git diff shows the comparison of two versions, git log -p and\n"
    "git diff --no-ext-diff the changed lines of their text (skemvar-cli schema\n"
    "--format text), git difftool -t skemvar opens the window on both.\n"
    "A password-protected file takes its password from SKEMVAR_PASSWORD or the\n"
    "file named by git config diff.access.passwordfile.\n"
    "Exit status: 0 done, 2 trouble (nothing changed where it was refused).\n";

// The first git whose external diff drivers may exit with 1 for "different"
// (diff.<driver>.trustExitCode).
constexpr int kTrustExitCodeMajor = 2;
constexpr int kTrustExitCodeMinor = 45;

const QString kDriverSection = QStringLiteral("diff.access.");
const QString kToolSection = QStringLiteral("difftool.skemvar.");
const QString kMarkKey = QStringLiteral("writtenBy");
const QString kCommand = QStringLiteral("skemvar-cli diff --git");
const QString kExitZero = QStringLiteral(" --exit-zero");

struct Options {
    QString scope = QStringLiteral("--local");
    bool undo = false;
};

// The entries git has under a section in that scope, keys as git gives
// them (lower case).
struct Section {
    QStringList keys;
    QStringList values;

    std::optional<QString> value(const QString& key) const {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (keys.at(i).compare(key, Qt::CaseInsensitive) == 0) return values.at(i);
        }
        return std::nullopt;
    }
};

bool readSection(const QString& scope, const QString& section, Section& out, QString& error) {
    const GitProcess::Result r = GitProcess::run(
        {QStringLiteral("config"), scope, QStringLiteral("--null"), QStringLiteral("--get-regexp"),
         QLatin1Char('^') + QRegularExpression::escape(section)});
    if (r.ran && r.exitCode == 1) return true;  // none there (or no such file)
    if (!r.ok()) {
        error = r.failure();
        return false;
    }
    // --null: "KEY\nVALUE\0" each, so that no value can pass for another entry.
    for (const QByteArray& entry : r.out.split('\0')) {
        if (entry.isEmpty()) continue;
        const qsizetype end = entry.indexOf('\n');
        out.keys << QString::fromUtf8(end < 0 ? entry : entry.left(end));
        out.values << (end < 0 ? QString() : QString::fromUtf8(entry.mid(end + 1)));
    }
    return true;
}

bool marked(const Section& s, const QString& section) {
    const auto mark = s.value(section + kMarkKey);
    return mark && *mark == QLatin1String(GitSetupCommand::kMark);
}

bool gitConfig(const QStringList& args, QString& error) {
    const GitProcess::Result r = GitProcess::run(QStringList{QStringLiteral("config")} + args);
    if (r.ok()) return true;
    error = r.failure();
    return false;
}

QString scopeName(const QString& scope) {
    return scope.mid(2);  // "local", "global", "system"
}

}  // namespace

const char* const GitSetupCommand::kMark = "skemvar-cli git-setup";
const char* const GitSetupCommand::kAttributesComment =
    "# Access files compared as text by skemvar-cli (skemvar-cli git-setup --undo removes "
    "these lines)";

std::vector<GitSetupCommand::Entry> GitSetupCommand::entries(bool gitKnowsTrustExitCode) {
    return {
        {kDriverSection + QStringLiteral("textconv"),
         QStringLiteral("skemvar-cli schema --format text --git")},
        {kDriverSection + QStringLiteral("binary"), QStringLiteral("true")},
        {kDriverSection + QStringLiteral("cachetextconv"), QStringLiteral("true")},
        {kDriverSection + QStringLiteral("xfuncname"), QStringLiteral("^[a-z]+ .*$")},
        {kDriverSection + QStringLiteral("command"),
         gitKnowsTrustExitCode ? kCommand : kCommand + kExitZero},
        {kDriverSection + QStringLiteral("trustExitCode"), QStringLiteral("true")},
        {kDriverSection + kMarkKey, QLatin1String(kMark)},
        {kToolSection + QStringLiteral("cmd"), QStringLiteral("skemvar \"$LOCAL\" \"$REMOTE\"")},
        {kToolSection + kMarkKey, QLatin1String(kMark)},
    };
}

bool GitSetupCommand::knowsTrustExitCode(const QString& versionText) {
    static const QRegularExpression number(QStringLiteral("(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch m = number.match(versionText);
    if (!m.hasMatch()) return false;
    const int major = m.captured(1).toInt();
    const int minor = m.captured(2).toInt();
    return major > kTrustExitCodeMajor ||
           (major == kTrustExitCodeMajor && minor >= kTrustExitCodeMinor);
}

QStringList GitSetupCommand::attributeLines() {
    QStringList lines;
    for (const char* pattern : {"*.mdb", "*.accdb", "*.accda", "*.mde", "*.accde"}) {
        lines << QLatin1String(pattern) + QStringLiteral(" diff=access");
    }
    return lines;
}

QString GitSetupCommand::help() {
    return QString::fromLatin1(kUsage) + QString::fromLatin1(kHelp);
}

int GitSetupCommand::run(const QStringList& args, QTextStream& out, QTextStream& err) {
    Options options;
    int scopes = 0;
    for (const QString& arg : args) {
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            out << help();
            return 0;
        }
        if (arg == QLatin1String("--version")) {
            out << versionLine() << '\n';
            return 0;
        }
        if (arg == QLatin1String("--local") || arg == QLatin1String("--global") ||
            arg == QLatin1String("--system")) {
            options.scope = arg;
            ++scopes;
        } else if (arg == QLatin1String("--undo")) {
            options.undo = true;
        } else {
            err << "skemvar-cli git-setup: unknown argument '"
                << schema::MessageText::shown(arg, schema::MessageText::kQuoteLimit) << "'\n"
                << kUsage;
            return 2;
        }
    }
    if (scopes > 1) {
        err << "skemvar-cli git-setup: give one of --local, --global and --system\n" << kUsage;
        return 2;
    }
    auto fail = [&](const QString& text) {
        err << "skemvar-cli git-setup: " << schema::MessageText::shown(text) << '\n';
        return 2;
    };
    const GitProcess::Result version = GitProcess::run({QStringLiteral("--version")});
    if (!version.ok()) return fail(QStringLiteral("git could not be run: ") + version.failure());
    const bool local = options.scope == QLatin1String("--local");
    QString top;
    if (local) {
        const GitProcess::Result r =
            GitProcess::run({QStringLiteral("rev-parse"), QStringLiteral("--show-toplevel")});
        if (!r.ok() || r.text().isEmpty()) {
            return fail(QStringLiteral("--local needs a git repository with a work tree here: ") +
                        r.failure());
        }
        top = r.text();
    }
    const QString where = QStringLiteral("the %1 configuration").arg(scopeName(options.scope));
    QString error;
    Section driver;
    Section tool;
    if (!readSection(options.scope, kDriverSection, driver, error) ||
        !readSection(options.scope, kToolSection, tool, error)) {
        return fail(QStringLiteral("cannot read %1: %2").arg(where, error));
    }
    const bool driverOurs = marked(driver, kDriverSection);
    const bool toolOurs = marked(tool, kToolSection);
    const std::optional<GitAttributesFile> attributes =
        local ? std::optional<GitAttributesFile>(
                    GitAttributesFile(QDir(top).filePath(QStringLiteral(".gitattributes")),
                                      QLatin1String(kAttributesComment), attributeLines()))
              : std::nullopt;

    if (!options.undo) {
        QStringList foreign;
        if (!driver.keys.isEmpty() && !driverOurs) foreign << QStringLiteral("diff \"access\"");
        if (!tool.keys.isEmpty() && !toolOurs) foreign << QStringLiteral("difftool \"skemvar\"");
        if (!foreign.isEmpty()) {
            return fail(QStringLiteral("%1 already has [%2], which skemvar-cli git-setup did not "
                                       "write; nothing was changed (remove it, or set the lines "
                                       "by hand: see skemvar-cli(1))")
                            .arg(where, foreign.join(QStringLiteral("] and ["))));
        }
        out << "skemvar-cli git-setup: wrote to " << where << ":\n";
        for (const Entry& e : entries(knowsTrustExitCode(version.text()))) {
            if (!gitConfig({options.scope, e.key, e.value}, error)) {
                return fail(QStringLiteral("cannot write %1 to %2: %3").arg(e.key, where, error));
            }
            out << "  " << e.key << " = " << e.value << '\n';
        }
        // git runs the programs by name, as its PATH finds them.
        for (const char* program : {"skemvar-cli", "skemvar"}) {
            if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty()) {
                err << "skemvar-cli git-setup: note: '" << program
                    << "' is not on PATH, where git will look for it\n";
            }
        }
        if (attributes) {
            if (!attributes->hasBlock(error)) {
                if (!error.isEmpty() || !attributes->add(error)) return fail(error);
                out << "skemvar-cli git-setup: added to " << attributes->path()
                    << " (commit it to share the driver with the repository):\n";
                for (const QString& line : attributeLines()) out << "  " << line << '\n';
            } else {
                out << "skemvar-cli git-setup: " << attributes->path()
                    << " has its lines already\n";
            }
        }
        return 0;
    }

    // --undo: what still holds the value written goes; the rest stays.
    QStringList removed;
    QStringList kept;
    for (const Entry& e : entries(true)) {
        const bool inDriver = e.key.startsWith(kDriverSection);
        const Section& s = inDriver ? driver : tool;
        if (!(inDriver ? driverOurs : toolOurs)) continue;
        const auto value = s.value(e.key);
        if (!value) continue;
        const bool same = *value == e.value || (e.key.endsWith(QLatin1String(".command")) &&
                                                *value == kCommand + kExitZero);
        if (!same) {
            kept << e.key;
            continue;
        }
        if (!gitConfig({options.scope, QStringLiteral("--unset"), e.key}, error)) {
            return fail(QStringLiteral("cannot remove %1 from %2: %3").arg(e.key, where, error));
        }
        removed << e.key;
    }
    for (const QString& section : {kDriverSection, kToolSection}) {
        Section left;
        if (readSection(options.scope, section, left, error) && left.keys.isEmpty()) {
            // An empty section header may be left behind; it goes too.
            GitProcess::run({QStringLiteral("config"), options.scope,
                             QStringLiteral("--remove-section"), section.chopped(1)});
        }
    }
    bool attributesRemoved = false;
    if (attributes && !attributes->remove(attributesRemoved, error)) return fail(error);
    if (removed.isEmpty() && !attributesRemoved) {
        out << "skemvar-cli git-setup: nothing of git-setup's in " << where << '\n';
    }
    if (!removed.isEmpty()) {
        out << "skemvar-cli git-setup: removed from " << where << ": "
            << removed.join(QStringLiteral(", ")) << '\n';
    }
    if (!kept.isEmpty()) {
        out << "skemvar-cli git-setup: left in " << where
            << " (changed since git-setup wrote it): " << kept.join(QStringLiteral(", ")) << '\n';
    }
    if (attributesRemoved) {
        out << "skemvar-cli git-setup: removed its lines from " << attributes->path() << '\n';
    }
    if (!driver.keys.isEmpty() && !driverOurs) {
        out << "skemvar-cli git-setup: left [diff \"access\"] alone: git-setup did not write it\n";
    }
    if (!tool.keys.isEmpty() && !toolOurs) {
        out << "skemvar-cli git-setup: left [difftool \"skemvar\"] alone: git-setup did not write "
               "it\n";
    }
    return 0;
}

}  // namespace cli
