#pragma once

#include <QString>
#include <QStringList>

namespace dao {

// Access's "General" sort order for object names: letter case is ignored,
// an accented letter sorts with its base letter, hyphens and apostrophes
// are ignored, and names equal by those rules go by their case-folded form.
class GeneralSortOrder {
public:
    // The primary key: folded, accents and ignored marks removed.
    static QString key(const QString& name);
    static bool less(const QString& a, const QString& b);
};

}  // namespace dao
