#include "shell/ostrel.h"

void ostrel::Event_Open() {}
