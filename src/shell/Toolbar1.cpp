#include "shell/Toolbar1.h"

#include "shell/ShippedPictures.h"

#include <string>

namespace {
using PictureGetter = std::shared_ptr<Picture> (*)();

struct ItemValues {
    const char* name;
    int style;
    bool enabled;
    const char* caption;
    const char* helpTag;
    PictureGetter icon; // nullptr: a spacer, which has none
};
} // namespace

Toolbar1::Toolbar1() {
    Constructor();
}

Toolbar1::~Toolbar1() {
    // Released in declaration order, as the items were created.
    for (auto* member : {&connect, &ToolItem1, &ToolItem4, &SelectAll, &SelectNone, &JPGonly,
                         &MP4only, &ToolItem2, &ToolItem3, &Import, &DestFolder, &Settings}) {
        member->reset();
    }
}

void Toolbar1::Constructor() {
    constexpr int kButton = ToolButton::kPushButton;
    constexpr int kSpacer = ToolButton::kFixedSpace;
    const struct {
        std::shared_ptr<ToolButton> Toolbar1::*member;
        ItemValues values;
    } items[] = {
        {&Toolbar1::connect, {"connect", kButton, true, "Refresh", "Refresh", &TBconnect}},
        {&Toolbar1::ToolItem1, {"ToolItem1", kSpacer, true, "Untitled", "", nullptr}},
        {&Toolbar1::ToolItem4, {"ToolItem4", kSpacer, true, "Untitled", "", nullptr}},
        {&Toolbar1::SelectAll, {"SelectAll", kButton, true, "Select All", "", &TBall}},
        {&Toolbar1::SelectNone, {"SelectNone", kButton, true, "Select None", "", &TBnone}},
        {&Toolbar1::JPGonly, {"JPGonly", kButton, true, "JPG Only", "", &TBphotos}},
        {&Toolbar1::MP4only, {"MP4only", kButton, true, "MP4 Only", "", &TBmovies}},
        {&Toolbar1::ToolItem2, {"ToolItem2", kSpacer, true, "Untitled", "", nullptr}},
        {&Toolbar1::ToolItem3, {"ToolItem3", kSpacer, true, "Untitled", "", nullptr}},
        // Disabled until a selection exists: the one guard against a second import.
        {&Toolbar1::Import, {"Import", kButton, false, "Import", "", &TBimport}},
        {&Toolbar1::DestFolder,
         {"DestFolder", kButton, true, "Destination Folder",
          "Click Settings to change import location", &TBdfolder}},
        {&Toolbar1::Settings, {"Settings", kButton, true, "Settings", "Settings", &TBsettings}},
    };
    for (const auto& [member, values] : items) {
        auto& button = this->*member;
        button = std::make_shared<ToolButton>();
        button->setName(values.name);
        button->setStyle(values.style);
        button->setEnabled(values.enabled);
        button->setCaption(values.caption);
        button->setHelpTag(values.helpTag);
        if (values.icon) {
            // A missing picture gives a button without an icon.
            button->setIcon(values.icon());
        }
        // Appended before the next item exists, so the toolbar shows them in this order.
        Append(button);
    }
}
