/*
 * Checks the stored descriptions of the main window and its sockets, toolbar and controls. Each
 * must hold exactly the records of its kind in the kind's stored order, and those records must
 * hold the expected places, locks, texts, colours, focus order, parents and fixed values. The
 * Names tables give each kind's record order, kDescriptions ties each description to one of them,
 * and kControls, kLists and kFixed give the expected values. valuesOf decodes a description into a
 * map by record name. valueOf fetches a value of one type, recording a failure and returning a
 * default when the record is missing or holds another type, so one bad record does not end a loop.
 */
#include "shell/ostrelLayout.h"

#include "platform/core/LayoutDescription.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string_view>;

// The stored order of each kind, in the spelling the classes declare.
const Names kTextAreaOrder = {"Name",
                              "Index",
                              "Left",
                              "Top",
                              "Width",
                              "Height",
                              "LockLeft",
                              "LockTop",
                              "LockRight",
                              "LockBottom",
                              "TabPanelIndex",
                              "TabIndex",
                              "TabStop",
                              "Border",
                              "MultiLine",
                              "ScrollBarHorizontal",
                              "ScrollBarVertical",
                              "Styled",
                              "UseFocusRing",
                              "TextColor",
                              "BackColor",
                              "Enabled",
                              "Format",
                              "Visible",
                              "HelpTag",
                              "AutoDeactivate",
                              "HideSelection",
                              "LineHeight",
                              "LineSpacing",
                              "TextFont",
                              "TextSize",
                              "TextUnit",
                              "Bold",
                              "Italic",
                              "Underline",
                              "Text",
                              "Mask",
                              "ReadOnly",
                              "LimitText",
                              "AcceptTabs",
                              "Alignment",
                              "AutomaticallyCheckSpelling",
                              "DataSource",
                              "DataField"};
// Unlike the text area order, it has Password and CueText and lacks MultiLine, Styled, the scroll
// bar records and the line records. Neither kind has InitialParent, which is why these controls'
// rows in kControls expect that record to be absent.
const Names kTextFieldOrder = {"Name",
                               "Index",
                               "Left",
                               "Top",
                               "Width",
                               "Height",
                               "LockLeft",
                               "LockTop",
                               "LockRight",
                               "LockBottom",
                               "TabPanelIndex",
                               "TabIndex",
                               "TabStop",
                               "Border",
                               "Password",
                               "UseFocusRing",
                               "TextColor",
                               "BackColor",
                               "Enabled",
                               "Format",
                               "Visible",
                               "HelpTag",
                               "AutoDeactivate",
                               "TextFont",
                               "TextSize",
                               "TextUnit",
                               "Bold",
                               "Italic",
                               "Underline",
                               "CueText",
                               "Text",
                               "Mask",
                               "ReadOnly",
                               "LimitText",
                               "AcceptTabs",
                               "Alignment",
                               "AutomaticallyCheckSpelling",
                               "DataSource",
                               "DataField"};
// The two underscore names are matched exactly as spelled here. The list is the one kind here
// whose order runs past the data records to end with InitialParent.
const Names kListOrder = {"Name",
                          "Index",
                          "Left",
                          "Top",
                          "Width",
                          "Height",
                          "LockLeft",
                          "LockTop",
                          "LockRight",
                          "LockBottom",
                          "TabPanelIndex",
                          "TabIndex",
                          "TabStop",
                          "Visible",
                          "HelpTag",
                          "AutoDeactivate",
                          "Enabled",
                          "Border",
                          "ColumnCount",
                          "ColumnWidths",
                          "HasHeading",
                          "UseFocusRing",
                          "InitialValue",
                          "HeadingIndex",
                          "ScrollBarHorizontal",
                          "ScrollBarVertical",
                          "GridLinesHorizontal",
                          "GridLinesVertical",
                          "DefaultRowHeight",
                          "_ScrollWidth",
                          "_ScrollOffset",
                          "TextFont",
                          "TextSize",
                          "TextUnit",
                          "Bold",
                          "Italic",
                          "Underline",
                          "Hierarchical",
                          "EnableDrag",
                          "EnableDragReorder",
                          "RequiresSelection",
                          "SelectionType",
                          "ColumnsResizable",
                          "AutoHideScrollbars",
                          "DataSource",
                          "DataField",
                          "InitialParent"};
// Ends with AutoComplete and has no InitialParent, so ComboBox1's row expects that record to be
// absent.
const Names kComboBoxOrder = {
    "Name",           "Index",        "Left",         "Top",        "Width",         "Height",
    "LockLeft",       "LockTop",      "LockRight",    "LockBottom", "TabPanelIndex", "TabIndex",
    "TabStop",        "Enabled",      "InitialValue", "ListIndex",  "Visible",       "HelpTag",
    "AutoDeactivate", "UseFocusRing", "TextFont",     "TextSize",   "TextUnit",      "Bold",
    "Italic",         "Underline",    "DataSource",   "DataField",  "AutoComplete"};
// Labels have no TabStop record but do end with InitialParent, which lets them sit inside a
// canvas.
const Names kLabelOrder = {"Name",       "Index",          "Left",          "Top",
                           "Width",      "Height",         "LockLeft",      "LockTop",
                           "LockRight",  "LockBottom",     "TabPanelIndex", "TabIndex",
                           "Text",       "TextAlign",      "TextColor",     "MultiLine",
                           "Enabled",    "Visible",        "Selectable",    "Transparent",
                           "HelpTag",    "AutoDeactivate", "TextFont",      "TextSize",
                           "TextUnit",   "Bold",           "Italic",        "Underline",
                           "DataSource", "DataField",      "InitialParent"};
const Names kCanvasOrder = {"Name",         "Index",           "Left",          "Top",
                            "Width",        "Height",          "LockLeft",      "LockTop",
                            "LockRight",    "LockBottom",      "TabPanelIndex", "TabIndex",
                            "TabStop",      "Visible",         "HelpTag",       "AutoDeactivate",
                            "Enabled",      "UseFocusRing",    "AcceptFocus",   "AcceptTabs",
                            "DoubleBuffer", "EraseBackground", "Transparent",   "InitialParent"};
const Names kPushButtonOrder = {
    "Name",     "Index",          "Left",        "Top",          "Width",         "Height",
    "LockLeft", "LockTop",        "LockRight",   "LockBottom",   "TabPanelIndex", "TabIndex",
    "TabStop",  "Caption",        "Default",     "Cancel",       "Enabled",       "Visible",
    "HelpTag",  "AutoDeactivate", "ButtonStyle", "TextFont",     "TextSize",      "TextUnit",
    "Bold",     "Italic",         "Underline",   "InitialParent"};
// No Name record, so the test that checks Name, Index and TabPanelIndex skips the window.
const Names kWindowOrder = {"Width",
                            "Height",
                            "MinWidth",
                            "MinHeight",
                            "MaxWidth",
                            "MaxHeight",
                            "Frame",
                            "Title",
                            "CloseButton",
                            "Resizeable",
                            "MaximizeButton",
                            "MinimizeButton",
                            "FullScreenButton",
                            "Composite",
                            "MacProcID",
                            "Placement",
                            "Visible",
                            "LiveResize",
                            "FullScreen",
                            "MenuBarVisible",
                            "HasBackColor",
                            "BackColor"};
// The stored bytes spell two of these names in other letter case, as the socket test shows, yet
// the order test compares decoded names exactly with this table. The decoded names must therefore
// come back in this spelling.
const Names kSocketOrder = {"Address", "HTTPProxyAddress", "HTTPProxyPort", "Port", "Yield"};
// These six records make up the whole toolbar description; the byte-exact test below spells out
// each one.
const Names kToolbarOrder = {"Name",    "Index",         "Visible",
                             "Enabled", "InitialParent", "TabPanelIndex"};

// order points at one shared table, and that pointer's identity is what later picks out the text
// areas.
struct Description {
    const char* name;
    std::string_view bytes;
    const Names* order;
};

// The four sockets share kSocketOrder; TCPSocketTA, TCPSocket3TA and TextArea1 are the three
// descriptions using kTextAreaOrder.
const Description kDescriptions[] = {
    {"Window", ostrelLayout::Window, &kWindowOrder},
    {"TCPSocket1", ostrelLayout::TCPSocket1, &kSocketOrder},
    {"TCPSocket2", ostrelLayout::TCPSocket2, &kSocketOrder},
    {"TCPSocket3", ostrelLayout::TCPSocket3, &kSocketOrder},
    {"TCPSocket4", ostrelLayout::TCPSocket4, &kSocketOrder},
    {"TCPSocketTA", ostrelLayout::TCPSocketTA, &kTextAreaOrder},
    {"Listbox1", ostrelLayout::Listbox1, &kListOrder},
    {"ComboBox1", ostrelLayout::ComboBox1, &kComboBoxOrder},
    {"GPMFlbl", ostrelLayout::GPMFlbl, &kLabelOrder},
    {"Canvas1", ostrelLayout::Canvas1, &kCanvasOrder},
    {"SFFLTVTlbl", ostrelLayout::SFFLTVTlbl, &kLabelOrder},
    {"Listbox2", ostrelLayout::Listbox2, &kListOrder},
    {"Listbox3", ostrelLayout::Listbox3, &kListOrder},
    {"TCPSocket3TA", ostrelLayout::TCPSocket3TA, &kTextAreaOrder},
    {"FIlbl", ostrelLayout::FIlbl, &kLabelOrder},
    {"TNFlbl", ostrelLayout::TNFlbl, &kLabelOrder},
    {"TextArea1", ostrelLayout::TextArea1, &kTextAreaOrder},
    {"Canvas2", ostrelLayout::Canvas2, &kCanvasOrder},
    {"FVFIELDlbl", ostrelLayout::FVFIELDlbl, &kLabelOrder},
    {"Label3", ostrelLayout::Label3, &kLabelOrder},
    {"SNFIELDlbl", ostrelLayout::SNFIELDlbl, &kLabelOrder},
    {"SNlbl", ostrelLayout::SNlbl, &kLabelOrder},
    {"MFIELDlbl", ostrelLayout::MFIELDlbl, &kLabelOrder},
    {"Mlbl", ostrelLayout::Mlbl, &kLabelOrder},
    {"Toolbar11", ostrelLayout::Toolbar11, &kToolbarOrder},
    {"ImportLTF", ostrelLayout::ImportLTF, &kTextFieldOrder},
    {"PlayPB", ostrelLayout::PlayPB, &kPushButtonOrder},
};

// emplace leaves an existing entry alone, so a repeated name keeps its first value without any
// report; repeats are caught instead by the order test.
std::map<std::string_view, PropertyValue> valuesOf(std::string_view bytes) {
    std::map<std::string_view, PropertyValue> values;
    for (auto& record : decodeDescription(bytes)) {
        values.emplace(record.name, std::move(record.value));
    }
    return values;
}

// Fetches the value of the named record as T. A missing record or another held alternative adds a
// failure and returns T{}, that is 0, false or an empty string, so the loop goes on to the next
// check.
template <typename T>
T valueOf(const std::map<std::string_view, PropertyValue>& values, std::string_view name) {
    const auto it = values.find(name);
    if (it == values.end()) {
        ADD_FAILURE() << "no record " << name;
        return T{};
    }
    // Checked first because std::get on the wrong alternative would throw and end the whole test.
    if (!std::holds_alternative<T>(it->second)) {
        ADD_FAILURE() << "record " << name << " holds another type";
        return T{};
    }
    return std::get<T>(it->second);
}

// The names must equal the kind's table in order. A separate case-folded set reports by name any
// record that repeats, including ones that differ only in case, such as Yield and yield.
TEST(OstrelLayout, EachDescriptionHoldsEveryRecordOfItsKindInStoredOrderOnce) {
    for (const auto& desc : kDescriptions) {
        const auto records = decodeDescription(desc.bytes);
        Names names;
        std::set<std::string> folded;
        for (const auto& record : records) {
            names.push_back(record.name);
            std::string lower(record.name);
            for (char& c : lower) {
                // The cast to unsigned char is needed because passing a negative char to
                // std::tolower is undefined.
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            EXPECT_TRUE(folded.insert(lower).second) << desc.name << " repeats " << record.name;
        }
        // The size is checked on its own so a missing or extra record shows as a plain count
        // mismatch before the longer vector comparison.
        EXPECT_EQ(names.size(), desc.order->size()) << desc.name;
        EXPECT_EQ(names, *desc.order) << desc.name;
    }
}

TEST(OstrelLayout, EveryControlIsASingleControlOnNoTabPage) {
    for (const auto& desc : kDescriptions) {
        const auto values = valuesOf(desc.bytes);
        // The window and the sockets have no Name record in their orders, so only controls and the
        // toolbar are checked here.
        if (!values.contains("Name")) {
            continue; // the window and the sockets
        }
        EXPECT_EQ(valueOf<std::string>(values, "Name"), desc.name) << desc.name;
        // Every named description holds the same Index; the LL suffix keeps the literal a 64-bit
        // value to match std::int64_t.
        EXPECT_EQ(valueOf<std::int64_t>(values, "Index"), -2147483648LL) << desc.name;
        EXPECT_EQ(valueOf<std::int64_t>(values, "TabPanelIndex"), 0) << desc.name;
    }
}

struct Rect {
    std::int64_t left, top, width, height;
};

// The window edges a control is locked to; left and top unless a row says otherwise.
struct Locks {
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;
};

// Designated initializers let each row set only what differs from the defaults: visible, enabled,
// locked left and top, tab index 0 and an empty parent for a top-level control.
struct ControlCase {
    const char* name;
    std::string_view bytes;
    Rect place;
    Locks locks = {};
    bool visible = true;
    bool enabled = true;
    // Null skips the text check; the push button uses Caption and the others use Text.
    const char* textProperty = nullptr; // "Text", "Caption" or none
    const char* text = nullptr;
    // Empty for the lists, the combo box, the canvases and the push button, whose colour is then
    // not checked.
    std::optional<std::uint32_t> textColor = std::nullopt;
    std::int64_t tabIndex = 0;
    // An empty string means the control sits directly on the window. A canvas name places it
    // inside that canvas, and nullopt means the kind has no such record and the test expects it to
    // be absent.
    std::optional<std::string_view> initialParent = ""; // none where the kind has no such record
};

// kBlue marks the empty value labels inside Canvas2, and kWhite marks their caption labels.
constexpr std::uint32_t kBlue = 0x0B9AFE;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Tab indexes restart at 0 for the children of each canvas: SFFLTVTlbl in Canvas1, and Canvas2's
// six labels 0 to 5. SFFLTVTlbl has exactly Canvas1's rectangle and is the only disabled row.
// Listbox1 is locked on all four edges, so it stretches with the window.
const ControlCase kControls[] = {
    {.name = "TCPSocketTA",
     .bytes = ostrelLayout::TCPSocketTA,
     .place = {355, 94, 30, 21},
     .visible = false,
     .textProperty = "Text",
     .text = "",
     .textColor = 0x000000,
     .tabIndex = 4,
     .initialParent = std::nullopt},
    {.name = "Listbox1",
     .bytes = ostrelLayout::Listbox1,
     .place = {0, 316, 675, 341},
     .locks = {.right = true, .bottom = true},
     .tabIndex = 5},
    {.name = "ComboBox1",
     .bytes = ostrelLayout::ComboBox1,
     .place = {505, 20, 142, 20},
     .tabIndex = 0,
     .initialParent = std::nullopt},
    {.name = "GPMFlbl",
     .bytes = ostrelLayout::GPMFlbl,
     .place = {363, 21, 130, 20},
     .textProperty = "Text",
     .text = "GoPro Media Folder:",
     .textColor = 0x000000,
     .tabIndex = 12},
    {.name = "Canvas1",
     .bytes = ostrelLayout::Canvas1,
     .place = {23, 20, 320, 240},
     .tabIndex = 15},
    {.name = "SFFLTVTlbl",
     .bytes = ostrelLayout::SFFLTVTlbl,
     .place = {23, 20, 320, 240},
     .enabled = false,
     .textProperty = "Text",
     .text = "",
     .textColor = 0x000000,
     .tabIndex = 0,
     .initialParent = "Canvas1"},
    {.name = "Listbox2",
     .bytes = ostrelLayout::Listbox2,
     .place = {355, 155, 29, 21},
     .visible = false,
     .tabIndex = 16},
    {.name = "Listbox3",
     .bytes = ostrelLayout::Listbox3,
     .place = {355, 181, 29, 22},
     .visible = false,
     .tabIndex = 17},
    {.name = "TCPSocket3TA",
     .bytes = ostrelLayout::TCPSocket3TA,
     .place = {355, 122, 30, 21},
     .visible = false,
     .textProperty = "Text",
     .text = "",
     .textColor = 0x000000,
     .tabIndex = 27,
     .initialParent = std::nullopt},
    {.name = "FIlbl",
     .bytes = ostrelLayout::FIlbl,
     .place = {23, 268, 320, 20},
     .textProperty = "Text",
     .text = "",
     .textColor = 0x000000,
     .tabIndex = 28},
    {.name = "TNFlbl",
     .bytes = ostrelLayout::TNFlbl,
     .place = {4, 657, 356, 20},
     .locks = {.top = false, .right = true, .bottom = true},
     .textProperty = "Text",
     .text = "0 files.",
     .textColor = 0x000000,
     .tabIndex = 29},
    {.name = "TextArea1",
     .bytes = ostrelLayout::TextArea1,
     .place = {355, 61, 30, 21},
     .visible = false,
     .textProperty = "Text",
     .text = "",
     .textColor = 0x000000,
     .tabIndex = 31,
     .initialParent = std::nullopt},
    {.name = "Canvas2",
     .bytes = ostrelLayout::Canvas2,
     .place = {471, 61, 176, 180},
     .tabIndex = 32},
    {.name = "FVFIELDlbl",
     .bytes = ostrelLayout::FVFIELDlbl,
     .place = {486, 169, 147, 20},
     .textProperty = "Text",
     .text = "",
     .textColor = kBlue,
     .tabIndex = 0,
     .initialParent = "Canvas2"},
    {.name = "Label3",
     .bytes = ostrelLayout::Label3,
     .place = {486, 152, 113, 20},
     .textProperty = "Text",
     .text = "Firmware Version:",
     .textColor = kWhite,
     .tabIndex = 1,
     .initialParent = "Canvas2"},
    {.name = "SNFIELDlbl",
     .bytes = ostrelLayout::SNFIELDlbl,
     .place = {486, 131, 146, 20},
     .textProperty = "Text",
     .text = "",
     .textColor = kBlue,
     .tabIndex = 2,
     .initialParent = "Canvas2"},
    {.name = "SNlbl",
     .bytes = ostrelLayout::SNlbl,
     .place = {486, 114, 96, 20},
     .textProperty = "Text",
     .text = "Serial Number:",
     .textColor = kWhite,
     .tabIndex = 3,
     .initialParent = "Canvas2"},
    {.name = "MFIELDlbl",
     .bytes = ostrelLayout::MFIELDlbl,
     .place = {486, 94, 154, 20},
     .textProperty = "Text",
     .text = "",
     .textColor = kBlue,
     .tabIndex = 4,
     .initialParent = "Canvas2"},
    {.name = "Mlbl",
     .bytes = ostrelLayout::Mlbl,
     .place = {486, 77, 44, 20},
     .textProperty = "Text",
     .text = "Model:",
     .textColor = kWhite,
     .tabIndex = 5,
     .initialParent = "Canvas2"},
    {.name = "ImportLTF",
     .bytes = ostrelLayout::ImportLTF,
     .place = {355, 219, 29, 22},
     .visible = false,
     .textProperty = "Text",
     .text = "",
     .textColor = 0x000000,
     .tabIndex = 35,
     .initialParent = std::nullopt},
    {.name = "PlayPB",
     .bytes = ostrelLayout::PlayPB,
     .place = {143, 269, 80, 20},
     .visible = false,
     .textProperty = "Caption",
     .text = "Play",
     .tabIndex = 36},
};

// One pass per row checks place, locks, visibility, enabled state, text, colour, tab index, parent
// and help tag.
TEST(OstrelLayout, ControlsHaveTheirPlacesStatesTextsAndFocusOrder) {
    for (const auto& c : kControls) {
        const auto values = valuesOf(c.bytes);
        EXPECT_EQ(valueOf<std::int64_t>(values, "Left"), c.place.left) << c.name;
        EXPECT_EQ(valueOf<std::int64_t>(values, "Top"), c.place.top) << c.name;
        EXPECT_EQ(valueOf<std::int64_t>(values, "Width"), c.place.width) << c.name;
        EXPECT_EQ(valueOf<std::int64_t>(values, "Height"), c.place.height) << c.name;
        EXPECT_EQ(valueOf<bool>(values, "LockLeft"), c.locks.left) << c.name;
        EXPECT_EQ(valueOf<bool>(values, "LockTop"), c.locks.top) << c.name;
        EXPECT_EQ(valueOf<bool>(values, "LockRight"), c.locks.right) << c.name;
        EXPECT_EQ(valueOf<bool>(values, "LockBottom"), c.locks.bottom) << c.name;
        EXPECT_EQ(valueOf<bool>(values, "Visible"), c.visible) << c.name;
        EXPECT_EQ(valueOf<bool>(values, "Enabled"), c.enabled) << c.name;
        if (c.textProperty) {
            EXPECT_EQ(valueOf<std::string>(values, c.textProperty), c.text) << c.name;
        }
        if (c.textColor) {
            EXPECT_EQ(valueOf<Color>(values, "TextColor"), Color{*c.textColor}) << c.name;
        }
        EXPECT_EQ(valueOf<std::int64_t>(values, "TabIndex"), c.tabIndex) << c.name;
        // When a parent is given it must match, and when it is nullopt the record must be missing
        // altogether.
        if (c.initialParent) {
            EXPECT_EQ(valueOf<std::string>(values, "InitialParent"), *c.initialParent) << c.name;
        } else {
            EXPECT_FALSE(values.contains("InitialParent")) << c.name;
        }
        // Canvas1 is the only row with a non-empty help tag; every other row must hold an empty
        // one.
        EXPECT_EQ(valueOf<std::string>(values, "HelpTag"),
                  std::string_view(c.name) == "Canvas1"
                      ? "Please Disable Multi-Select to view Thumbnails"
                      : "")
            << c.name;
    }
}

// The panel's bounds come from Canvas2's own description, but the children's places come from
// kControls rows. The test above ties those rows to the children's descriptions, so together they
// keep the stored labels within the panel.
TEST(OstrelLayout, CameraInfoLabelsLieInsideThePanel) {
    const auto panel = valuesOf(ostrelLayout::Canvas2);
    const auto panelLeft = valueOf<std::int64_t>(panel, "Left");
    const auto panelTop = valueOf<std::int64_t>(panel, "Top");
    // Right and bottom edges are derived from left plus width and top plus height: with Canvas2 at
    // 471, 61 and size 176 by 180, they come to 647 and 241.
    const auto panelRight = panelLeft + valueOf<std::int64_t>(panel, "Width");
    const auto panelBottom = panelTop + valueOf<std::int64_t>(panel, "Height");
    for (const auto& c : kControls) {
        if (!c.initialParent || *c.initialParent != "Canvas2") {
            continue;
        }
        // Both rectangles are in the same window coordinates. For example, Mlbl spans 486 to 530
        // across and 77 to 97 down, which lies within 471 to 647 and 61 to 241.
        EXPECT_GE(c.place.left, panelLeft) << c.name;
        EXPECT_GE(c.place.top, panelTop) << c.name;
        EXPECT_LE(c.place.left + c.place.width, panelRight) << c.name;
        EXPECT_LE(c.place.top + c.place.height, panelBottom) << c.name;
    }
}

// Width equals MinWidth and Height equals MinHeight, so the window opens at the smallest size it
// allows, 675 by 677; unlike the settings dialog it can still grow.
TEST(OstrelLayout, WindowOpensAtItsMinimumSizeWithItsTitle) {
    const auto values = valuesOf(ostrelLayout::Window);
    EXPECT_EQ(valueOf<std::int64_t>(values, "Width"), 675);
    EXPECT_EQ(valueOf<std::int64_t>(values, "Height"), 677);
    EXPECT_EQ(valueOf<std::int64_t>(values, "MinWidth"), 675);
    EXPECT_EQ(valueOf<std::int64_t>(values, "MinHeight"), 677);
    EXPECT_EQ(valueOf<std::int64_t>(values, "MaxWidth"), 32000);
    EXPECT_EQ(valueOf<std::int64_t>(values, "MaxHeight"), 32000);
    EXPECT_EQ(valueOf<std::string>(values, "Title"), "ostrel for GoPro");
    EXPECT_EQ(valueOf<std::int64_t>(values, "Frame"), 0);
    EXPECT_EQ(valueOf<std::int64_t>(values, "Placement"), 0);
    // Seven flags must be true, covering the close, resize and minimise buttons, visibility, live
    // resizing and the menu bar.
    for (const char* name : {"CloseButton", "Resizeable", "MaximizeButton", "MinimizeButton",
                             "Visible", "LiveResize", "MenuBarVisible"}) {
        EXPECT_TRUE(valueOf<bool>(values, name)) << name;
    }
    // Four flags must be false, among them full screen and its button.
    for (const char* name : {"FullScreenButton", "FullScreen", "Composite", "HasBackColor"}) {
        EXPECT_FALSE(valueOf<bool>(values, name)) << name;
    }
}

TEST(OstrelLayout, CameraSocketPointsAtTheCameraOnPort8080WithoutProxy) {
    const auto values = valuesOf(ostrelLayout::TCPSocket1);
    // OSTREL_CAMERA_ADDRESS must expand to a string literal, since it is joined to the prefix by
    // adjacent-literal concatenation at compile time.
    EXPECT_EQ(valueOf<std::string>(values, "Address"), "http://" OSTREL_CAMERA_ADDRESS);
    EXPECT_EQ(valueOf<std::string>(values, "HTTPProxyAddress"), "");
    EXPECT_EQ(valueOf<std::int64_t>(values, "HTTPProxyPort"), 0);
    EXPECT_EQ(valueOf<std::int64_t>(values, "Port"), 8080);
    EXPECT_FALSE(valueOf<bool>(values, "Yield"));
    // Stored in the client's own spelling; the reader matches names regardless of case.
    EXPECT_NE(ostrelLayout::TCPSocket1.find("httpProxyAddress "), std::string_view::npos);
    EXPECT_NE(ostrelLayout::TCPSocket1.find("yield "), std::string_view::npos);
}

// string_view equality compares the bytes, so the four sockets must hold identical contents, not
// merely start at the same address.
TEST(OstrelLayout, TheFourCameraSocketsShareOneDescription) {
    EXPECT_EQ(ostrelLayout::TCPSocket2, ostrelLayout::TCPSocket1);
    EXPECT_EQ(ostrelLayout::TCPSocket3, ostrelLayout::TCPSocket1);
    EXPECT_EQ(ostrelLayout::TCPSocket4, ostrelLayout::TCPSocket1);
}

// Each piece is given its length because the literals contain NUL bytes, and a plain literal would
// end at the first one. The lengths 18, 14, 9, 9, 18 and 22 add up to 90.
TEST(OstrelLayout, ToolbarIsStoredInItsNinetyBytes) {
    const std::string expected = std::string("Name \x09\0\0\0Toolbar11", 18) +
                                 std::string("Index \0\0\0\x80\xFF\xFF\xFF\xFF", 14) +
                                 std::string("Visible \x01", 9) + std::string("Enabled \x01", 9) +
                                 std::string("InitialParent \0\0\0\0", 18) +
                                 std::string("TabPanelIndex \0\0\0\0\0\0\0\0", 22);
    // Guards the hand-counted lengths, so that a miscount fails here instead of as a confusing
    // mismatch of contents.
    ASSERT_EQ(expected.size(), 90u);
    EXPECT_EQ(std::string(ostrelLayout::Toolbar11), expected);
}

// The heading text is stored in InitialValue, and the order test already fixes the order. This
// test states directly that the column count and heading flag come first, and that the
// tab-separated text has three parts to match ColumnCount 3.
TEST(OstrelLayout, ListHeadingsComeAfterTheColumnCountAndHeadingFlag) {
    const auto records = decodeDescription(ostrelLayout::Listbox1);
    std::map<std::string_view, std::size_t> position;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A repeated name would keep its last index; the order test rules repeats out.
        position[records[i].name] = i;
    }
    EXPECT_LT(position.at("ColumnCount"), position.at("InitialValue"));
    EXPECT_LT(position.at("HasHeading"), position.at("InitialValue"));
    const auto values = valuesOf(ostrelLayout::Listbox1);
    EXPECT_EQ(valueOf<std::int64_t>(values, "ColumnCount"), 3);
    EXPECT_TRUE(valueOf<bool>(values, "HasHeading"));
    EXPECT_EQ(valueOf<std::string>(values, "InitialValue"), "File Name\tSize (MB)\tDate Created");
}

// gridLines serves as the expected value for both the horizontal and the vertical grid line
// records.
struct ListCase {
    const char* name;
    std::string_view bytes;
    std::int64_t columns;
    bool heading;
    std::int64_t selectionType;
    std::int64_t gridLines;
    bool focusRing;
    bool autoHideScrollbars;
};

// The case names are labels for failure messages only. The media list alone has a heading,
// several-row selection and grid lines; the other two share every value here.
const ListCase kLists[] = {
    {.name = "media list takes several rows",
     .bytes = ostrelLayout::Listbox1,
     .columns = 3,
     .heading = true,
     .selectionType = 1,
     .gridLines = 1,
     .focusRing = false,
     .autoHideScrollbars = false},
    {.name = "import queue",
     .bytes = ostrelLayout::Listbox2,
     .columns = 2,
     .heading = false,
     .selectionType = 0,
     .gridLines = 0,
     .focusRing = true,
     .autoHideScrollbars = true},
    {.name = "current-file record",
     .bytes = ostrelLayout::Listbox3,
     .columns = 2,
     .heading = false,
     .selectionType = 0,
     .gridLines = 0,
     .focusRing = true,
     .autoHideScrollbars = true},
};

TEST(OstrelLayout, ListsDifferOnlyWhereTheirRolesDo) {
    for (const auto& c : kLists) {
        const auto values = valuesOf(c.bytes);
        EXPECT_EQ(valueOf<std::int64_t>(values, "ColumnCount"), c.columns) << c.name;
        EXPECT_EQ(valueOf<bool>(values, "HasHeading"), c.heading) << c.name;
        EXPECT_EQ(valueOf<std::int64_t>(values, "SelectionType"), c.selectionType) << c.name;
        EXPECT_EQ(valueOf<std::int64_t>(values, "GridLinesHorizontal"), c.gridLines) << c.name;
        EXPECT_EQ(valueOf<std::int64_t>(values, "GridLinesVertical"), c.gridLines) << c.name;
        EXPECT_EQ(valueOf<bool>(values, "UseFocusRing"), c.focusRing) << c.name;
        EXPECT_EQ(valueOf<bool>(values, "AutoHideScrollbars"), c.autoHideScrollbars) << c.name;
    }
    // Listbox2 has no heading text; Listbox3's InitialValue is not checked.
    EXPECT_EQ(valueOf<std::string>(valuesOf(ostrelLayout::Listbox2), "InitialValue"), "");
}

// The value's alternative matters as much as its contents, because variants of different
// alternatives never compare equal. A TextSize stored as anything but float, or a TextUnit stored
// as anything but std::uint8_t, fails here.
struct FixedCase {
    const char* property;
    PropertyValue value;
};

// Every description that has one of these records gives it the same value.
const FixedCase kFixed[] = {
    {"TextFont", std::string("System")},
    {"TextSize", 0.0f},
    {"TextUnit", std::uint8_t{0}},
    {"Bold", false},
    {"Italic", false},
    {"Underline", false},
    {"TabStop", true},
    {"AutoDeactivate", true},
    {"DataSource", std::string()},
    {"DataField", std::string()},
    {"Border", true},
    {"BackColor", Color{0xFFFFFF}},
    {"ScrollBarHorizontal", false},
    {"ScrollBarVertical", true},
};

// Descriptions that lack a record are skipped for it, which lets one table cover every kind.
TEST(OstrelLayout, FixedPropertiesHoldTheirOneValue) {
    for (const auto& desc : kDescriptions) {
        const auto values = valuesOf(desc.bytes);
        for (const auto& fixed : kFixed) {
            const auto it = values.find(fixed.property);
            if (it != values.end()) {
                EXPECT_EQ(it->second, fixed.value) << desc.name << " " << fixed.property;
            }
        }
    }
}

TEST(OstrelLayout, TextHoldersAreMultiLineAndSpellCheckedLabelsAndTheStoreAreNot) {
    for (const auto& desc : kDescriptions) {
        const auto values = valuesOf(desc.bytes);
        // Text areas are recognised by pointer identity with kTextAreaOrder. For those three,
        // MultiLine and AutomaticallyCheckSpelling must be true; for any other description holding
        // those records, such as the labels or the text field, they must be false.
        const bool holder = desc.order == &kTextAreaOrder;
        if (values.contains("MultiLine")) {
            EXPECT_EQ(valueOf<bool>(values, "MultiLine"), holder) << desc.name;
        }
        if (values.contains("AutomaticallyCheckSpelling")) {
            EXPECT_EQ(valueOf<bool>(values, "AutomaticallyCheckSpelling"), holder) << desc.name;
        }
        // Styled appears only in the text area order, so it is read only for the text areas.
        if (holder) {
            EXPECT_TRUE(valueOf<bool>(values, "Styled")) << desc.name;
            EXPECT_EQ(valueOf<Color>(values, "BackColor"), Color{0xFFFFFF}) << desc.name;
        }
    }
}

} // namespace
