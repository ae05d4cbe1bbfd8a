#pragma once

class ostrel;

// The ends of an import and the one way out of a running one, shared by the import start, the
// start of one file and the download chain. The progress window is reached through its default
// instance at every access.

// While an import runs (the current-file record names a file), the progress window offers
// Cancel Import, also when the window has come back fresh after its close box was used: an
// import in progress can always be stopped.
void showCancelImport(ostrel& window);

// The queue is done: the Import tool button enabled, Cancel Import hidden, the progress window
// closed. The queue and the record keep their rows.
void finishImport(ostrel& window);

// Cancel Import: the download stopped, the queue and the record emptied, the window's file line,
// caption and button hidden, the Import tool button enabled, the window closed. The file being
// written stays as far as it arrived.
void cancelImport(ostrel& window);
