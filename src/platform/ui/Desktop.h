#pragma once

#include <memory>
#include <optional>
#include <string>

// Everything modal or outside the process goes through one seam, so that tests can script it.
class Desktop {
public:
    // MsgBox button sets (add one icon and at most one default-button value).
    static constexpr int kOK = 0;
    static constexpr int kOKCancel = 1;
    static constexpr int kAbortRetryIgnore = 2;
    static constexpr int kYesNoCancel = 3;
    static constexpr int kYesNo = 4;
    static constexpr int kRetryCancel = 5;
    static constexpr int kStopIcon = 16;
    static constexpr int kQuestionIcon = 32;
    static constexpr int kCautionIcon = 48;
    static constexpr int kNoteIcon = 64;
    static constexpr int kSecondDefault = 256;
    static constexpr int kThirdDefault = 512;
    // Answers.
    static constexpr int kAnswerOK = 1;
    static constexpr int kAnswerCancel = 2;
    static constexpr int kAnswerAbort = 3;
    static constexpr int kAnswerRetry = 4;
    static constexpr int kAnswerIgnore = 5;
    static constexpr int kAnswerYes = 6;
    static constexpr int kAnswerNo = 7;

    virtual ~Desktop() = default;

    // A modal message box; returns the answer of the button pressed.
    virtual int messageBox(const std::string& message, int buttons, const std::string& title) = 0;
    // The folder selection dialog: the chosen folder's native path, nothing when cancelled.
    virtual std::optional<std::string> selectFolder(const std::string& prompt,
                                                    const std::string& initialFolder) = 0;
    // Opens an address in the default web browser; false when that failed.
    virtual bool showURL(const std::string& url) = 0;
    // Opens a file or folder (a folder in the file manager); false when that failed.
    virtual bool launch(const std::string& nativePath) = 0;
};

// The real desktop: the toolkit's native dialogs and services.
std::unique_ptr<Desktop> makeNativeDesktop();

// The desktop in use; the native one until another is installed.
Desktop& desktop();
// Installs a desktop and returns the one it replaces; nullptr restores the native one.
std::unique_ptr<Desktop> installDesktop(std::unique_ptr<Desktop> replacement);

// A message box with one OK button.
void MsgBox(const std::string& message);
// buttons: e.g. 35 = Yes, No and Cancel with a question icon; returns 6 Yes, 7 No, 2 Cancel,
// 1 OK.
int MsgBox(const std::string& message, int buttons, const std::string& title = {});
std::optional<std::string> SelectFolder(const std::string& prompt = {},
                                        const std::string& initialFolder = {});
bool ShowURL(const std::string& url);
bool Launch(const std::string& nativePath);
