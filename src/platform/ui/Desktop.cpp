/*
 * Implements the Desktop seam with the toolkit's dialogs and desktop services. desktop() creates
 * this native desktop lazily, on first use, and installDesktop swaps in another and hands back the
 * old one, so tests can script dialogs. The free functions MsgBox, SelectFolder, ShowURL and
 * Launch all go through desktop(). Both modal dialogs return their cancel answer at once when the
 * application is quitting; otherwise they receive the quit key through lendQuitTo before they run.
 */
#include "platform/ui/Desktop.h"

#include "platform/core/Quitting.h"
#include "platform/ui/MenuItemPrivate.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <utility>
#include <vector>

using namespace ui_support;

namespace {

class NativeDesktop : public Desktop {
public:
    int messageBox(const std::string& message, int buttons, const std::string& title) override {
        QMessageBox box(QApplication::activeWindow());
        box.setText(toQt(message));
        box.setWindowTitle(toQt(title));
        // The icon bits lie in 0x70: for 35 (Yes, No, Cancel with a question icon) this gives 32,
        // the question icon, and 35 & 0x0F gives 3, the button set.
        switch (buttons & 0x70) {
        case kStopIcon:
            box.setIcon(QMessageBox::Critical);
            break;
        case kQuestionIcon:
            box.setIcon(QMessageBox::Question);
            break;
        case kCautionIcon:
            box.setIcon(QMessageBox::Warning);
            break;
        case kNoteIcon:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        // The order of the pairs matters: it decides which button the default index picks and
        // which answer is the escape answer.
        std::vector<std::pair<QMessageBox::StandardButton, int>> set;
        switch (buttons & 0x0F) {
        case kOKCancel:
            set = {{QMessageBox::Ok, kAnswerOK}, {QMessageBox::Cancel, kAnswerCancel}};
            break;
        case kAbortRetryIgnore:
            set = {{QMessageBox::Abort, kAnswerAbort},
                   {QMessageBox::Retry, kAnswerRetry},
                   {QMessageBox::Ignore, kAnswerIgnore}};
            break;
        case kYesNoCancel:
            set = {{QMessageBox::Yes, kAnswerYes},
                   {QMessageBox::No, kAnswerNo},
                   {QMessageBox::Cancel, kAnswerCancel}};
            break;
        case kYesNo:
            set = {{QMessageBox::Yes, kAnswerYes}, {QMessageBox::No, kAnswerNo}};
            break;
        case kRetryCancel:
            set = {{QMessageBox::Retry, kAnswerRetry}, {QMessageBox::Cancel, kAnswerCancel}};
            break;
        default:
            set = {{QMessageBox::Ok, kAnswerOK}};
            break;
        }
        // kSecondDefault wins when both default bits are set; an index past the last button, such
        // as the third default with OK and Cancel, sets no default.
        std::size_t defaultIndex = 0;
        if (buttons & kSecondDefault) {
            defaultIndex = 1;
        } else if (buttons & kThirdDefault) {
            defaultIndex = 2;
        }
        QMessageBox::StandardButtons standard;
        for (const auto& entry : set) {
            standard |= entry.first;
        }
        box.setStandardButtons(standard);
        if (defaultIndex < set.size()) {
            box.setDefaultButton(set[defaultIndex].first);
        }
        // Closed by the window's close box: the escape answer.
        const int escape = set.size() > 1 ? set.back().second : kAnswerOK;
        if (isQuitting()) {
            // Its loop would not run: shown, it would only flash on the screen.
            return escape;
        }
        MenuItemPrivate::lendQuitTo(&box);
        // exec returns the standard button pressed; a value matching no pair ends with the escape
        // answer.
        const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
        for (const auto& entry : set) {
            if (entry.first == pressed) {
                return entry.second;
            }
        }
        return escape;
    }

    std::optional<std::string> selectFolder(const std::string& prompt,
                                            const std::string& initialFolder) override {
        // Built here rather than by the toolkit's one-call chooser, so that the quit's key reaches
        // it: a modal window takes the application's shortcuts only when they are its own. The
        // toolkit's chooser, not the desktop's, for the same reason: a native one reads no key of
        // the application.
        if (isQuitting()) {
            return std::nullopt;
        }
        // The active window may be null, and the chooser then has no parent.
        QFileDialog chooser(QApplication::activeWindow(), toQt(prompt), toQt(initialFolder));
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        chooser.setSupportedSchemes({QStringLiteral("file")});
        MenuItemPrivate::lendQuitTo(&chooser);
        if (chooser.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        // With nothing selected, value(0) gives an empty URL, whose local file is empty.
        const QString chosen = chooser.selectedUrls().value(0).toLocalFile();
        if (chosen.isEmpty()) {
            return std::nullopt;
        }
        // The toolkit's forward slashes become the platform's separators, matching the native path
        // the caller expects.
        return fromQt(QDir::toNativeSeparators(chosen));
    }

    bool showURL(const std::string& url) override {
        return QDesktopServices::openUrl(QUrl(toQt(url)));
    }

    bool launch(const std::string& nativePath) override {
        // The native path gets forward slashes first, so the file URL is built from the form the
        // toolkit expects.
        return QDesktopServices::openUrl(
            QUrl::fromLocalFile(QDir::fromNativeSeparators(toQt(nativePath))));
    }
};

// A single process-wide slot shared by desktop() and installDesktop.
std::unique_ptr<Desktop>& current() {
    static std::unique_ptr<Desktop> instance;
    return instance;
}

} // namespace

std::unique_ptr<Desktop> makeNativeDesktop() {
    return std::make_unique<NativeDesktop>();
}

// An empty slot, at start or after nullptr was installed, is filled with a native desktop here.
Desktop& desktop() {
    if (!current()) {
        current() = makeNativeDesktop();
    }
    return *current();
}

// The previous desktop may be null if desktop() was never called; installing nullptr defers the
// native one to the next desktop() call.
std::unique_ptr<Desktop> installDesktop(std::unique_ptr<Desktop> replacement) {
    auto previous = std::move(current());
    current() = std::move(replacement);
    return previous;
}

void MsgBox(const std::string& message) {
    // Sends kOK (0) with an empty title, so the box has one OK button and no icon.
    desktop().messageBox(message, Desktop::kOK, {});
}

int MsgBox(const std::string& message, int buttons, const std::string& title) {
    return desktop().messageBox(message, buttons, title);
}

std::optional<std::string> SelectFolder(const std::string& prompt,
                                        const std::string& initialFolder) {
    return desktop().selectFolder(prompt, initialFolder);
}

bool ShowURL(const std::string& url) {
    return desktop().showURL(url);
}

bool Launch(const std::string& nativePath) {
    return desktop().launch(nativePath);
}
