// Compiled with the include directories of one subsystem's target. The main window's header is
// found (every subsystem sees the shell); the header of a subsystem it must not see is not, so
// this must not compile (see the *_does_not_include_* tests).
#include "shell/ostrel.h"

#include OSTREL_CROSS_INCLUDE
