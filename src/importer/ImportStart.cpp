#include "importer/ImportStart.h"

#include "shell/ostrel.h"

void importStart(ostrel&) {}
