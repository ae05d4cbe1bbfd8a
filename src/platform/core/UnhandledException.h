#pragma once

#include <exception>
#include <functional>

// The framework's own report of an exception that no handler of the system caught. Every place
// where the platform calls into the system's code from the event loop (control events, socket
// events, start-up) goes through callGuarded, so an escaping exception is reported and the
// event loop keeps running.
using UnhandledExceptionReporter = std::function<void(std::exception_ptr)>;

// The user-interface layer installs a reporter that shows a message box; until then, and
// always in addition, a line goes to standard error.
void setUnhandledExceptionReporter(UnhandledExceptionReporter reporter);
void reportUnhandledException(std::exception_ptr exception);

// Runs fn; reports whatever escapes it. Returns false when something escaped.
bool callGuarded(const std::function<void()>& fn);
