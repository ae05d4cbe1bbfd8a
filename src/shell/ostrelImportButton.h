#pragma once

class ostrel;

// Turns the Import tool button on, for every writer that enables it (a selection, a selection
// command, Save in Settings), except while a download chain runs: a second import would empty
// the queue under the running one, so the button stays off until the chain ends or is
// cancelled.
void enableImportButton(ostrel& window);
