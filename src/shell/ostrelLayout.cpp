#include "shell/ostrelLayout.h"

#include "common/ControlDescriptions.h"
#include "platform/core/LayoutDescription.h"

#ifndef OSTREL_CAMERA_ADDRESS
#error "OSTREL_CAMERA_ADDRESS must name the camera's host"
#endif

namespace {

using namespace ControlDescriptions;

constexpr std::uint32_t kCaptionWhite = 0xFFFFFF;
constexpr std::uint32_t kValueBlue = 0x0B9AFE;

// Positions are window coordinates even for the labels inside a canvas, so the camera info
// labels at left 486 sit 15 pixels into the panel at 471.
constexpr Place kThumbnailArea{23, 20, 320, 240};
constexpr Place kInfoPanel{471, 61, 176, 180};

constexpr auto kWindow = describe<[](DescriptionWriter& d) {
    // Minimum equals the opening size: the layout was drawn for nothing smaller.
    window(d, {.width = 675,
               .height = 677,
               .minWidth = 675,
               .minHeight = 677,
               .frame = 0,
               .title = "ostrel for GoPro"});
}>();

// The writers of the controls' descriptions, one per control of ostrelControls.h under its name.
namespace writers {

// The four camera sockets share one description, which names no control.
constexpr void cameraSocket(DescriptionWriter& d, std::string_view) {
    httpSocket(d, "http://" OSTREL_CAMERA_ADDRESS, 8080);
}
constexpr auto TCPSocket1 = cameraSocket;
constexpr auto TCPSocket2 = cameraSocket;
constexpr auto TCPSocket3 = cameraSocket;
constexpr auto TCPSocket4 = cameraSocket;

// The three text holders differ only in name, place and focus order.
constexpr void TCPSocketTA(DescriptionWriter& d, std::string_view name) {
    textArea(d, {.name = name, .place = {355, 94, 30, 21}, .tabIndex = 4, .visible = false});
}

constexpr void TCPSocket3TA(DescriptionWriter& d, std::string_view name) {
    textArea(d, {.name = name, .place = {355, 122, 30, 21}, .tabIndex = 27, .visible = false});
}

constexpr void TextArea1(DescriptionWriter& d, std::string_view name) {
    textArea(d, {.name = name, .place = {355, 61, 30, 21}, .tabIndex = 31, .visible = false});
}

// The media list stretches with the window on all four sides; it takes several rows at once
// because the selection commands select many.
constexpr void Listbox1(DescriptionWriter& d, std::string_view name) {
    list(d, {.name = name,
             .place = {0, 316, 675, 341, {.right = true, .bottom = true}},
             .tabIndex = 5,
             .columnCount = 3,
             .hasHeading = true,
             .initialValue = "File Name\tSize (MB)\tDate Created",
             .useFocusRing = false,
             .gridLines = 1,
             .selectionType = 1,
             .autoHideScrollbars = false});
}

constexpr void Listbox2(DescriptionWriter& d, std::string_view name) {
    list(d, {.name = name,
             .place = {355, 155, 29, 21},
             .tabIndex = 16,
             .visible = false,
             .columnCount = 2});
}

constexpr void Listbox3(DescriptionWriter& d, std::string_view name) {
    list(d, {.name = name,
             .place = {355, 181, 29, 22},
             .tabIndex = 17,
             .visible = false,
             .columnCount = 2});
}

constexpr void ComboBox1(DescriptionWriter& d, std::string_view name) {
    comboBox(d, {.name = name, .place = {505, 20, 142, 20}, .tabIndex = 0});
}

constexpr void GPMFlbl(DescriptionWriter& d, std::string_view name) {
    label(
        d,
        {.name = name, .place = {363, 21, 130, 20}, .tabIndex = 12, .text = "GoPro Media Folder:"});
}

constexpr void Canvas1(DescriptionWriter& d, std::string_view name) {
    canvas(d, {.name = name,
               .place = kThumbnailArea,
               .tabIndex = 15,
               .helpTag = "Please Disable Multi-Select to view Thumbnails",
               .transparent = true});
}

// Covers the thumbnail area exactly, so its notice stands where a thumbnail would.
constexpr void SFFLTVTlbl(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name,
              .place = kThumbnailArea,
              .tabIndex = 0,
              .textAlign = 1,
              .enabled = false,
              .initialParent = "Canvas1"});
}

constexpr void FIlbl(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name, .place = {23, 268, 320, 20}, .tabIndex = 28, .textAlign = 1});
}

// Stays at the bottom edge and widens with the window.
constexpr void TNFlbl(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name,
              .place = {4, 657, 356, 20, {.top = false, .right = true, .bottom = true}},
              .tabIndex = 29,
              .text = "0 files."});
}

constexpr void Canvas2(DescriptionWriter& d, std::string_view name) {
    canvas(d, {.name = name, .place = kInfoPanel, .tabIndex = 32, .transparent = true});
}

constexpr void FVFIELDlbl(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name,
              .place = {486, 169, 147, 20},
              .tabIndex = 0,
              .textColor = kValueBlue,
              .initialParent = "Canvas2"});
}

constexpr void Label3(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name,
              .place = {486, 152, 113, 20},
              .tabIndex = 1,
              .text = "Firmware Version:",
              .textColor = kCaptionWhite,
              .initialParent = "Canvas2"});
}

constexpr void SNFIELDlbl(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name,
              .place = {486, 131, 146, 20},
              .tabIndex = 2,
              .textColor = kValueBlue,
              .initialParent = "Canvas2"});
}

constexpr void SNlbl(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name,
              .place = {486, 114, 96, 20},
              .tabIndex = 3,
              .text = "Serial Number:",
              .textColor = kCaptionWhite,
              .initialParent = "Canvas2"});
}

constexpr void MFIELDlbl(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name,
              .place = {486, 94, 154, 20},
              .tabIndex = 4,
              .textColor = kValueBlue,
              .initialParent = "Canvas2"});
}

constexpr void Mlbl(DescriptionWriter& d, std::string_view name) {
    label(d, {.name = name,
              .place = {486, 77, 44, 20},
              .tabIndex = 5,
              .text = "Model:",
              .textColor = kCaptionWhite,
              .initialParent = "Canvas2"});
}

// The toolbar sits in the window's toolbar area, so its description carries no place.
constexpr void Toolbar11(DescriptionWriter& d, std::string_view name) {
    toolbar(d, name);
}

constexpr void ImportLTF(DescriptionWriter& d, std::string_view name) {
    textField(
        d,
        {.name = name, .place = {355, 219, 29, 22}, .tabIndex = 35, .visible = false, .text = ""});
}

// Stands inside the file info line's row: a video shows the button where a photo shows its info.
constexpr void PlayPB(DescriptionWriter& d, std::string_view name) {
    pushButton(d, {.name = name,
                   .place = {143, 269, 80, 20},
                   .tabIndex = 36,
                   .caption = "Play",
                   .visible = false});
}

} // namespace writers
} // namespace

namespace ostrelLayout {
constinit const std::string_view Window = asView(kWindow);
CONTROL_DESCRIPTIONS_STORED(OSTREL_CONTROLS, writers)
} // namespace ostrelLayout
