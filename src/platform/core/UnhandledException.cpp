/*
 * Sends each exception that escapes the system's code to standard error and then to one
 * process-wide reporter. callGuarded runs a function and routes anything it throws through
 * reportUnhandledException.
 */
#include "platform/core/UnhandledException.h"

#include "platform/core/Exceptions.h"

#include <cstdio>
#include <string>

namespace {
// A function-local static, built on first use, so a reporter can be installed from any point of
// start-up.
UnhandledExceptionReporter& reporter() {
    static UnhandledExceptionReporter instance;
    return instance;
}

// Rethrows to recover the type: a RuntimeException gives its kind, plus ": " and its message when
// that is not empty.
std::string describe(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const RuntimeException& e) {
        return std::string(e.kind()) + (e.Message().empty() ? "" : ": " + e.Message());
    } catch (const std::exception& e) {
        return std::string("exception: ") + e.what();
    } catch (...) {
        return "unknown exception";
    }
}
} // namespace

void setUnhandledExceptionReporter(UnhandledExceptionReporter r) {
    reporter() = std::move(r);
}

void reportUnhandledException(std::exception_ptr exception) {
    std::fprintf(stderr, "ostrel: unhandled %s\n", describe(exception).c_str());
    if (reporter()) {
        // A reporter that fails itself must not take the event loop down with it.
        try {
            reporter()(exception);
        } catch (...) {
            std::fprintf(stderr, "ostrel: the exception report failed as well\n");
        }
    }
}

bool callGuarded(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        reportUnhandledException(std::current_exception());
        return false;
    }
}
