#include "cli/ProgressLine.h"

#include <unistd.h>

#include <cstdio>

namespace cli {

namespace {

// Back to the start of the line, and erase to its end.
const char* const kReturn = "\r";
const char* const kEraseLine = "\x1b[K";

}  // namespace

ProgressLine::ProgressLine(QTextStream& err, bool enabled, std::function<qint64()> clock)
    : err_(err), enabled_(enabled), clock_(std::move(clock)) {
    if (!clock_) {
        timer_.start();
        clock_ = [this] { return timer_.elapsed(); };
    }
}

ProgressLine::~ProgressLine() {
    finish();
}

bool ProgressLine::stderrIsTerminal() {
    return isatty(fileno(stderr)) == 1;
}

void ProgressLine::update(const QString& text, bool force) {
    if (!enabled_) return;
    const qint64 now = clock_();
    if (now < kDelayMs) return;
    if (!force && lastDraw_ >= 0 && now - lastDraw_ < kRedrawMs) return;
    lastDraw_ = now;
    drawn_ = true;
    err_ << kReturn << text << kEraseLine;
    err_.flush();
}

void ProgressLine::finish() {
    if (!drawn_) return;
    drawn_ = false;
    err_ << kReturn << kEraseLine;
    err_.flush();
}

}  // namespace cli
