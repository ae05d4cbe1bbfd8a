/*
 * Keeps the first 25 characters of a Last-Modified value as date text.
 */
#include "common/MediaListRow.h"

#include "platform/core/TextFunctions.h"

std::string cameraDateText(std::string_view lastModified) {
    return Left(lastModified, 25);
}
