#pragma once

#include "platform/core/Exceptions.h"

// A row, column or item index outside what a control holds.
class OutOfBoundsException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    const char* kind() const override { return "OutOfBoundsException"; }
};
