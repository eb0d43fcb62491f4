#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>
#include <functional>

namespace cli {

// A one-line progress report on a terminal: shown only once the work has
// taken longer than kDelayMs, redrawn at most every kRedrawMs, and erased by
// finish(), so that nothing of it is left when the command ends. When it is
// not enabled (standard error is not a terminal, or --quiet) it writes
// nothing at all.
class ProgressLine {
public:
    static constexpr qint64 kDelayMs = 1000;
    static constexpr qint64 kRedrawMs = 100;

    // `clock` gives milliseconds since the work began; the default is a
    // timer started now.
    ProgressLine(QTextStream& err, bool enabled, std::function<qint64()> clock = {});
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // True when standard error is a terminal.
    static bool stderrIsTerminal();

    // The line to show now; drawn when the delay has passed and the last
    // drawing is old enough, or `force` (a new step).
    void update(const QString& text, bool force = false);
    // Erases the line, if one was drawn.
    void finish();

private:
    QTextStream& err_;
    bool enabled_;
    std::function<qint64()> clock_;
    QElapsedTimer timer_;
    qint64 lastDraw_ = -1;
    bool drawn_ = false;
};

}  // namespace cli
