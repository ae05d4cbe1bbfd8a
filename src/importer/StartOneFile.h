#pragma once

class ostrel;

// The import queue's column that records the destination folder (its native path) for which the
// user answered Yes to overwriting the row's file; empty when nobody was asked.
inline constexpr int kQueueYesFolder = 2;

// Starts the import of row `row` of the import queue and returns once its download is
// requested, the new file already stamped with the camera's date. NilObjectException when the
// destination store names no folder.
//
// A file of that name already in the destination folder, not answered Yes for that folder, is
// asked about first: No goes on with the next row (the import finishes when there is none),
// Cancel stops the import as Cancel Import does.
void startOneFile(ostrel& window, int row);
