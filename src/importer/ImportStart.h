#pragma once

class ostrel;

// The Import tool button's command: queues the media list's selected files and starts the
// download of the first.
void importStart(ostrel& window);
