#include "compare/forms/EscapedErrorReport.h"

#include <QString>
#include <exception>

#include "compare/core/DatabaseOpenError.h"
#include "msg/ApplicationTitle.h"
#include "msg/uMsgBox.h"
#include "platform/automation/AutomationError.h"

namespace compareforms {

namespace {

void report(QWidget* owner, const QString& text) {
    msg::MsgBox(owner, text, msg::ApplicationTitle(), msg::MB_ICONHAND);
}

}  // namespace

void RunEventHandler(QWidget* owner, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const compare::DatabaseOpenError& error) {
        // The file that could not be opened goes in the detail block,
        // unless the text names it already.
        if (error.text().contains(error.path())) {
            report(owner, error.text());
        } else {
            report(owner, error.text() + QLatin1Char('|') + error.path());
        }
    } catch (const automation::AutomationError& error) {
        report(owner, error.text());
    } catch (const std::exception& error) {
        report(owner, QString::fromUtf8(error.what()));
    } catch (...) {
        report(owner, QStringLiteral("Unknown error."));
    }
}

}  // namespace compareforms
