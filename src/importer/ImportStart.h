#pragma once

class ostrel;

// The Import tool button's command: queues the media list's selected files and starts the
// download of the first.
void importStart(ostrel& window);

// Turns the Import tool button on, for every writer that enables it (a selection, a selection
// command, Save in Settings), except while a download chain runs: a second import would empty
// the queue under the running one, so the button stays off until the chain ends or is
// cancelled.
void enableImportButton(ostrel& window);
