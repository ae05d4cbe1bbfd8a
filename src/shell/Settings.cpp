#include "shell/Settings.h"

#include "platform/core/SpecialFolder.h"
#include "platform/ui/Desktop.h"
#include "shell/OSTREL_APP.h"
#include "shell/SettingsFile.h"
#include "shell/SettingsLayout.h"
#include "shell/ostrel.h"
#include "shell/ostrelImportButton.h"

#include <exception>

#ifndef OSTREL_WEB_PAGE
#error "OSTREL_WEB_PAGE must name the product's web page"
#endif

namespace {
constexpr const char* kWebPage = OSTREL_WEB_PAGE;
} // namespace

Settings::Settings() = default;
Settings::~Settings() = default;

void Settings::Layout() {
    SetProperties(*this, SettingsLayout::Window);
}

void Settings::CreateControls() {
    CreateControls0();
}

void Settings::CreateControls0() {
    WINDOW_CREATE_CONTROLS(SETTINGS_CONTROLS, SettingsLayout);
}

// Every opening shows the destination store afresh: an edit that was not saved is gone.
void Settings::Event_Open() {
    DestLocTF().setText(DefaultInstance<ostrel>()->ImportLTF().Text());
}

void Settings::TabPanel1_Open(TabPanel&) {
    appnameLB().setText("ostrel for GoPro " + App().ShortVersion());
    CompanyLB().setText(kWebPage);
    CopyrightLB().setText(App().LongVersion());
}

bool Settings::CompanyLB_MouseDown(Label&, int, int) {
    ShowURL(kWebPage);
    return false;
}

// The choice becomes the destination folder only through Save.
void Settings::BrowsePB_Action(PushButton&) {
    if (const auto folder = SelectFolder()) {
        DestLocTF().setText(*folder);
    }
}

// The settings file first, and the destination store only once the file holds the new path, so
// the two never disagree. Save shows no message for a file it could not write. Whatever else
// goes wrong, the Import tool button is enabled and the window closes as for any Save; the
// failure itself is reported after that, as any failure that no handler expects.
void Settings::SaveLPB_Action(PushButton&) {
    std::exception_ptr failure;
    try {
        const std::string path = DestLocTF().Text();
        if (saveSettingsFile(SpecialFolder::ApplicationData(), path)) {
            DefaultInstance<ostrel>()->ImportLTF().setText(path);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    enableImportButton(*DefaultInstance<ostrel>());
    Close();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void Settings::CancelPB_Action(PushButton&) {
    Close();
}

void Settings::closePB_Action(PushButton&) {
    Close();
}
