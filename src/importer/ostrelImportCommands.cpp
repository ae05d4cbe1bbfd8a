#include "shell/ostrel.h"

// The toolbar's commands, picked by the clicked item's name.

void ostrel::Toolbar11_Action(Toolbar1&, ToolItem&) {}
