#include "platform/dao/GeneralSortOrder.h"

namespace dao {

QString GeneralSortOrder::key(const QString& name) {
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c == QLatin1Char('-') || c == QLatin1Char('\'')) continue;
        if (c.category() == QChar::Mark_NonSpacing ||
            c.category() == QChar::Mark_SpacingCombining || c.category() == QChar::Mark_Enclosing) {
            continue;
        }
        out.append(c);
    }
    return out.toCaseFolded();
}

bool GeneralSortOrder::less(const QString& a, const QString& b) {
    const int primary = QString::compare(key(a), key(b), Qt::CaseSensitive);
    if (primary != 0) return primary < 0;
    return QString::compare(a.toCaseFolded(), b.toCaseFolded(), Qt::CaseSensitive) < 0;
}

}  // namespace dao
