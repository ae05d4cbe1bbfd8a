#pragma once

#include <string>

// Asks whether the file `name`, already in the destination folder, may be overwritten: the
// modal question with Yes, No and Cancel, a question icon and no title. Returns the answer
// (Desktop::kAnswerYes, kAnswerNo or kAnswerCancel).
int askOverwrite(const std::string& name);
