#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace jet {

// One stored row of a saved query (MSysQueries). What each column means
// depends on the attribute; see QueryFormat.h. A null text is an empty QString.
struct QueryRow {
    int attribute = -1;  // query::kNoAttribute when null
    QString expression;
    int flag = 0;
    QString name1;
    QString name2;
    std::int32_t extra = 0;  // LvExtra (Jet 4 and ACE): a text parameter's size
    QByteArray order;        // the stored sort key; empty when null
};

}  // namespace jet
