#pragma once

#include "platform/ui/Application.h"

// The application object. It adds nothing to the framework's: the main window does the work.
class OSTREL_APP : public Application {
public:
    OSTREL_APP();
};

// The registered application object; NilObjectException when there is none or it is not an
// OSTREL_APP.
OSTREL_APP& App();
