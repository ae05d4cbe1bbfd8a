/*
 * App() returns the registered application object as an OSTREL_APP and throws NilObjectException
 * when the cast fails.
 */
#include "shell/OSTREL_APP.h"

#include "platform/core/Exceptions.h"

OSTREL_APP::OSTREL_APP() {}

OSTREL_APP& App() {
    auto* app = dynamic_cast<OSTREL_APP*>(appObject());
    if (!app) {
        throw NilObjectException("no OSTREL_APP application object");
    }
    return *app;
}
