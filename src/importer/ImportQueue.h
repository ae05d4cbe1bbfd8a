#pragma once

class ostrel;

// The hidden cells the import keeps beside the queue row's camera file URL and camera date text:
// the destination folder (its native path) for which the user answered Yes to overwriting the
// file, empty when nobody was asked; and the file's size in bytes as the media list had it, empty
// when the listing gave none. The current-file record carries that size on as its third cell.
inline constexpr int kQueueYesFolder = 2;
inline constexpr int kQueueListedSize = 3;
inline constexpr int kRecordListedSize = 2;

// Goes on with the import at queue row `row`: starts the first file from there on that may be
// written (startOneFile) and returns once its download is requested; with no file left the
// import finishes. NilObjectException when the destination store names no folder.
//
// A file of that name already in the destination folder, not answered Yes for that folder, is
// asked about first: No passes over the row, Cancel stops the import as Cancel Import does.
void importQueueFrom(ostrel& window, int row);
