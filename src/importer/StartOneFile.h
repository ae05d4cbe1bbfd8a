#pragma once

class ostrel;

// Starts the import of row `row` of the import queue and returns once its download is
// requested, the new file already stamped with the camera's date. NilObjectException when the
// destination store names no folder.
void startOneFile(ostrel& window, int row);
