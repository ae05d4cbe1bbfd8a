/*
 * Asks the modal Yes/No/Cancel overwrite question for one file name and returns the dialog's
 * answer unchanged.
 */
#include "importer/OverwriteQuestion.h"

#include "platform/core/TextFunctions.h"
#include "platform/ui/Desktop.h"

int askOverwrite(const std::string& name) {
    constexpr int kYesNoCancelQuestion = Desktop::kYesNoCancel + Desktop::kQuestionIcon; // 35
    // Two line ends leave a blank line between the question and the warning.
    return MsgBox(name + " already exists. Do you want to overwrite it?" + EndOfLine() +
                      EndOfLine() + "If you press Yes, your file will be overwritten.",
                  kYesNoCancelQuestion, "");
}
