#pragma once

#include "platform/core/FolderItem.h"

class ostrel;

// The start of one file, queue row `row`, into `item` (none: nothing is written): the row
// becomes the current-file record, the progress window names the file with its bar back at
// nothing, the download is requested and the new file stamped with the camera's date. Returns
// once the request is out; its progress and end come as events of the download socket.
void startOneFile(ostrel& window, int row, const FolderItemPtr& item);
