#include "platform/dao/DaoEngine.h"

#include <QStringList>

#include "platform/dao/DaoDatabase.h"
#include "platform/jet/JetDatabase.h"

namespace dao {

using automation::Variant;

QString DaoEngine::passwordOf(const QString& connect) {
    const QStringList parts = connect.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (part.left(eq).trimmed().compare(QLatin1String("pwd"), Qt::CaseInsensitive) == 0) {
            return part.mid(eq + 1);
        }
    }
    return QString();
}

Variant DaoEngine::read(const QString& member) {
    if (named(member, "Version")) return Variant(version_);
    notSupported(member);
}

Variant DaoEngine::invoke(const QString& member, const std::vector<Variant>& args) {
    if (named(member, "OpenDatabase")) {
        expectArgs(member, args, 1, 5);
        opening_ = args[0].toText();
        const QString connect = args.size() >= 4 ? args[3].toText() : QString();
        const QString password = args.size() >= 5 ? args[4].toText() : passwordOf(connect);
        auto database = jet::JetDatabase::openFile(opening_, password);
        return Variant(automation::makeObject<DaoDatabase>(std::move(database), opening_));
    }
    notSupported(member);
}

}  // namespace dao
