/*
 * Builds the main window's layout descriptions at compile time. Each constexpr lambda writes one
 * window, socket or control description through a DescriptionWriter, and describe turns that into
 * stored data. The OstrelLayout namespace then exposes each description as a string_view fixed at
 * constant initialisation. The camera's host comes from a build-time macro, and the build stops
 * without it. Controls on a canvas name it as initialParent but still give their places in window
 * coordinates.
 */
#include "shell/OstrelLayout.h"

#include "platform/core/LayoutDescription.h"
#include "shell/ControlDescriptions.h"

#ifndef OSTREL_CAMERA_ADDRESS
#error "OSTREL_CAMERA_ADDRESS must name the camera's host"
#endif

namespace {

using namespace ControlDescriptions;

// The caption labels use the first colour. The FIELD labels, which start with no text, use the
// second.
constexpr std::uint32_t kCaptionWhite = 0xFFFFFF;
constexpr std::uint32_t kValueBlue = 0x0B9AFE;

// Positions are window coordinates even for the labels inside a canvas, so the camera info
// labels at left 486 sit 15 pixels into the panel at 471.
constexpr Place kThumbnailArea{23, 20, 320, 240};
constexpr Place kInfoPanel{471, 61, 176, 180};

// describe takes the lambda as a template argument, so the writer runs during constant evaluation
// and the result is a compile-time object.
constexpr auto kWindow = describe<[](DescriptionWriter& d) {
    // Minimum equals the opening size: the layout was drawn for nothing smaller.
    window(d, {.width = 675,
               .height = 677,
               .minWidth = 675,
               .minHeight = 677,
               .frame = 0,
               .title = "ostrel for GoPro"});
}>();

constexpr auto kCameraSocket = describe<[](DescriptionWriter& d) {
    // The host macro is joined to the scheme by string-literal concatenation, so it must expand to
    // a string literal. The port is passed separately.
    httpSocket(d, "http://" OSTREL_CAMERA_ADDRESS, 8080);
}>();

// The three text holders differ only in name, place and focus order.
constexpr auto kTCPSocketTA = describe<[](DescriptionWriter& d) {
    // The hidden text holders, the two small lists and ImportLTF share one column at left 355, at
    // tops 61, 94, 122, 155, 181 and 219. The column lies between the thumbnail area, which ends
    // at 23+320=343, and the info panel, which starts at 471.
    textArea(d,
             {.name = "TCPSocketTA", .place = {355, 94, 30, 21}, .tabIndex = 4, .visible = false});
}>();

constexpr auto kTCPSocket3TA = describe<[](DescriptionWriter& d) {
    textArea(
        d, {.name = "TCPSocket3TA", .place = {355, 122, 30, 21}, .tabIndex = 27, .visible = false});
}>();

constexpr auto kTextArea1 = describe<[](DescriptionWriter& d) {
    textArea(d,
             {.name = "TextArea1", .place = {355, 61, 30, 21}, .tabIndex = 31, .visible = false});
}>();

// The media list stretches with the window on all four sides; it takes several rows at once
// because the selection commands select many.
constexpr auto kListbox1 = describe<[](DescriptionWriter& d) {
    list(d, {.name = "Listbox1",
             .place = {0, 316, 675, 341, true, true, true, true},
             .tabIndex = 5,
             .columnCount = 3,
             .hasHeading = true,
             .initialValue = "File Name\tSize (MB)\tDate Created",
             .useFocusRing = false,
             .gridLines = 1,
             .selectionType = 1,
             .autoHideScrollbars = false});
}>();

constexpr auto kListbox2 = describe<[](DescriptionWriter& d) {
    list(d, {.name = "Listbox2",
             .place = {355, 155, 29, 21},
             .tabIndex = 16,
             .visible = false,
             .columnCount = 2});
}>();

constexpr auto kListbox3 = describe<[](DescriptionWriter& d) {
    list(d, {.name = "Listbox3",
             .place = {355, 181, 29, 22},
             .tabIndex = 17,
             .visible = false,
             .columnCount = 2});
}>();

constexpr auto kComboBox1 = describe<[](DescriptionWriter& d) {
    // The combo box runs from 505 to 505+142=647, the same right edge as the info panel (471+176).
    // The folder label to its left covers 363 to 493.
    comboBox(d, {.name = "ComboBox1", .place = {505, 20, 142, 20}, .tabIndex = 0});
}>();

constexpr auto kGPMFlbl = describe<[](DescriptionWriter& d) {
    label(d, {.name = "GPMFlbl",
              .place = {363, 21, 130, 20},
              .tabIndex = 12,
              .text = "GoPro Media Folder:"});
}>();

constexpr auto kCanvas1 = describe<[](DescriptionWriter& d) {
    // Shares kThumbnailArea with SFFLTVTlbl: 23 to 343 across, 20 to 260 down.
    canvas(d, {.name = "Canvas1",
               .place = kThumbnailArea,
               .tabIndex = 15,
               .helpTag = "Please Disable Multi-Select to view Thumbnails",
               .transparent = true});
}>();

// Covers the thumbnail area exactly, so its notice stands where a thumbnail would.
constexpr auto kSFFLTVTlbl = describe<[](DescriptionWriter& d) {
    // Its parent is Canvas1, but its place is still given in window coordinates, so the same
    // rectangle puts it exactly over the canvas.
    label(d, {.name = "SFFLTVTlbl",
              .place = kThumbnailArea,
              .tabIndex = 0,
              .textAlign = 1,
              .enabled = false,
              .initialParent = "Canvas1"});
}>();

constexpr auto kFIlbl = describe<[](DescriptionWriter& d) {
    // Starts at 268, eight pixels below the thumbnail area's bottom edge at 20+240=260, with the
    // same left and width as that area.
    label(d, {.name = "FIlbl", .place = {23, 268, 320, 20}, .tabIndex = 28, .textAlign = 1});
}>();

// Stays at the bottom edge and widens with the window.
constexpr auto kTNFlbl = describe<[](DescriptionWriter& d) {
    // The top 657 is Listbox1's bottom edge, and 657+20=677 is the window height, so the label
    // fills the last row.
    label(d, {.name = "TNFlbl",
              .place = {4, 657, 356, 20, true, false, true, true},
              .tabIndex = 29,
              .text = "0 files."});
}>();

constexpr auto kCanvas2 = describe<[](DescriptionWriter& d) {
    // Spans 471 to 647 across and 61 to 241 down. The labels at 486 therefore start 15 pixels
    // inside it.
    canvas(d, {.name = "Canvas2", .place = kInfoPanel, .tabIndex = 32, .transparent = true});
}>();

constexpr auto kFVFIELDlbl = describe<[](DescriptionWriter& d) {
    // Each caption sits 17 pixels above its value: 152 above 169, 114 above 131, and 77 above 94.
    // The tab indices 0 to 5 count up from the bottom row.
    label(d, {.name = "FVFIELDlbl",
              .place = {486, 169, 147, 20},
              .tabIndex = 0,
              .textColor = kValueBlue,
              .initialParent = "Canvas2"});
}>();

constexpr auto kLabel3 = describe<[](DescriptionWriter& d) {
    label(d, {.name = "Label3",
              .place = {486, 152, 113, 20},
              .tabIndex = 1,
              .text = "Firmware Version:",
              .textColor = kCaptionWhite,
              .initialParent = "Canvas2"});
}>();

constexpr auto kSNFIELDlbl = describe<[](DescriptionWriter& d) {
    label(d, {.name = "SNFIELDlbl",
              .place = {486, 131, 146, 20},
              .tabIndex = 2,
              .textColor = kValueBlue,
              .initialParent = "Canvas2"});
}>();

constexpr auto kSNlbl = describe<[](DescriptionWriter& d) {
    label(d, {.name = "SNlbl",
              .place = {486, 114, 96, 20},
              .tabIndex = 3,
              .text = "Serial Number:",
              .textColor = kCaptionWhite,
              .initialParent = "Canvas2"});
}>();

constexpr auto kMFIELDlbl = describe<[](DescriptionWriter& d) {
    label(d, {.name = "MFIELDlbl",
              .place = {486, 94, 154, 20},
              .tabIndex = 4,
              .textColor = kValueBlue,
              .initialParent = "Canvas2"});
}>();

constexpr auto kMlbl = describe<[](DescriptionWriter& d) {
    label(d, {.name = "Mlbl",
              .place = {486, 77, 44, 20},
              .tabIndex = 5,
              .text = "Model:",
              .textColor = kCaptionWhite,
              .initialParent = "Canvas2"});
}>();

// The toolbar sits in the window's toolbar area, so its description carries no place.
constexpr auto kToolbar11 = describe<[](DescriptionWriter& d) {
    toolbar(d, "Toolbar11");
}>();

constexpr auto kImportLTF = describe<[](DescriptionWriter& d) {
    // Hidden and empty at first. The Settings window shows its text as the destination path and
    // overwrites it on Save.
    textField(d, {.name = "ImportLTF",
                  .place = {355, 219, 29, 22},
                  .tabIndex = 35,
                  .visible = false,
                  .text = ""});
}>();

// Stands inside the file info line's row: a video shows the button where a photo shows its info.
constexpr auto kPlayPB = describe<[](DescriptionWriter& d) {
    // Its middle, 143+80/2=183, is the middle of the info line's row, 23+320/2. It runs from 269
    // to 289, inside that row's 268 to 288.
    pushButton(d, {.name = "PlayPB",
                   .place = {143, 269, 80, 20},
                   .tabIndex = 36,
                   .caption = "Play",
                   .visible = false});
}>();

} // namespace

namespace OstrelLayout {
// constinit makes every view a constant-initialised static, so other static initialisers can read
// these views regardless of initialisation order.
constinit const std::string_view Window = asView(kWindow);
constinit const std::string_view CameraSocket = asView(kCameraSocket);
constinit const std::string_view TCPSocketTA = asView(kTCPSocketTA);
constinit const std::string_view Listbox1 = asView(kListbox1);
constinit const std::string_view ComboBox1 = asView(kComboBox1);
constinit const std::string_view GPMFlbl = asView(kGPMFlbl);
constinit const std::string_view Canvas1 = asView(kCanvas1);
constinit const std::string_view SFFLTVTlbl = asView(kSFFLTVTlbl);
constinit const std::string_view Listbox2 = asView(kListbox2);
constinit const std::string_view Listbox3 = asView(kListbox3);
constinit const std::string_view TCPSocket3TA = asView(kTCPSocket3TA);
constinit const std::string_view FIlbl = asView(kFIlbl);
constinit const std::string_view TNFlbl = asView(kTNFlbl);
constinit const std::string_view TextArea1 = asView(kTextArea1);
constinit const std::string_view Canvas2 = asView(kCanvas2);
constinit const std::string_view FVFIELDlbl = asView(kFVFIELDlbl);
constinit const std::string_view Label3 = asView(kLabel3);
constinit const std::string_view SNFIELDlbl = asView(kSNFIELDlbl);
constinit const std::string_view SNlbl = asView(kSNlbl);
constinit const std::string_view MFIELDlbl = asView(kMFIELDlbl);
constinit const std::string_view Mlbl = asView(kMlbl);
constinit const std::string_view Toolbar11 = asView(kToolbar11);
constinit const std::string_view ImportLTF = asView(kImportLTF);
constinit const std::string_view PlayPB = asView(kPlayPB);
} // namespace OstrelLayout
