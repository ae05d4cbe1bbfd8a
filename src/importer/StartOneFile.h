#pragma once

class ostrel;

// Starts the import of row `row` of the import queue: the file name after the URL's last "/",
// the destination item from the destination store read anew, the row made the current-file
// record, "Importing <name>..." shown in the import progress window, the download on TCPSocket2,
// then the camera's date stamped on the file the download has just created. Returns once the
// download is requested. NilObjectException when the destination store names no item.
void startOneFile(ostrel& window, int row);
