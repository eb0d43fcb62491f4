/*
 * Holds one process-wide title string, built on first use and empty until one is set.
 */
#include "msg/ApplicationTitle.h"

namespace msg {

namespace {

QString& storedTitle() {
    static QString title;
    return title;
}

}  // namespace

void SetApplicationTitle(const QString& title) {
    storedTitle() = title;
}

QString ApplicationTitle() {
    return storedTitle();
}

}  // namespace msg
