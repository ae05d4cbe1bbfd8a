#pragma once

#include <stdexcept>
#include <string>

// The framework's named failures. Handlers catch them by kind; the unhandled-exception report
// shows Message().
class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const std::string& message = {}, int errorNumber = 0)
        : std::runtime_error(message)
        , m_errorNumber(errorNumber) {}

    std::string Message() const { return what(); }
    int ErrorNumber() const { return m_errorNumber; }

    // The class name as the report shows it when there is no message.
    virtual const char* kind() const { return "RuntimeException"; }

private:
    int m_errorNumber = 0;
};

#define OSTREL_EXCEPTION(Name)                                                                     \
    class Name : public RuntimeException {                                                         \
    public:                                                                                        \
        using RuntimeException::RuntimeException;                                                  \
        const char* kind() const override { return #Name; }                                        \
    };

OSTREL_EXCEPTION(IOException)
OSTREL_EXCEPTION(NilObjectException)
OSTREL_EXCEPTION(EndException)
OSTREL_EXCEPTION(UnsupportedOperationException)
OSTREL_EXCEPTION(ThreadAccessingUIException)

#undef OSTREL_EXCEPTION
