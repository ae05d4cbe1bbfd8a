#pragma once

#include "platform/core/LayoutDescription.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Writers for the description of each kind of control, in the stored order of its kind.
// Each takes only what this system varies per control; every other record gets the one value
// that all descriptions give it. Records that depend on another (a list's headings on its
// column count and heading flag, a combo box's index on its rows) come after what they need.
// The Name a writer stores is the one the window's control table gives (see the end of this
// file and platform/ui/WindowControls.h).
namespace ControlDescriptions {

inline constexpr std::int64_t kNoIndex = -2147483648LL; // a single control, not an array element
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

// The window edges a control keeps its distance to as the window is resized. The default, left
// and top, keeps it in place; locked to the right or the bottom it moves with that edge, and
// locked to both opposite edges it stretches.
struct Locks {
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;
};

struct Place {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    Locks locks = {};
};

struct WindowValues {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t minWidth = 0;
    std::int64_t minHeight = 0;
    std::int64_t maxWidth = 32000;
    std::int64_t maxHeight = 32000;
    std::int64_t frame = 0;
    std::string_view title = {};
    bool closeButton = true;
    bool resizeable = true;
    bool maximizeButton = true;
    bool minimizeButton = true;
    bool fullScreenButton = false;
    std::int64_t placement = 0;
};

struct TextAreaValues {
    std::string_view name = {};
    Place place;
    std::int64_t tabIndex = 0;
    bool visible = true;
};

struct TextFieldValues {
    std::string_view name = {};
    Place place;
    std::int64_t tabIndex = 0;
    bool visible = true;
    std::string_view text = {};
    // The page of the containing tab panel, from 1; 0 none.
    std::int64_t page = 0;
    // Stored last when given; the main window's text field has no such record.
    std::optional<std::string_view> initialParent = {};
};

struct ListValues {
    std::string_view name = {};
    Place place;
    std::int64_t tabIndex = 0;
    bool visible = true;
    std::int64_t columnCount = 1;
    bool hasHeading = false;
    std::string_view initialValue = {};
    bool useFocusRing = true;
    std::int64_t gridLines = 0;
    std::int64_t selectionType = 0;
    bool autoHideScrollbars = true;
    std::string_view initialParent = {};
};

struct ComboBoxValues {
    std::string_view name = {};
    Place place;
    std::int64_t tabIndex = 0;
};

struct LabelValues {
    std::string_view name = {};
    Place place;
    std::int64_t tabIndex = 0;
    std::string_view text = {};
    std::int64_t textAlign = 0;
    std::uint32_t textColor = kBlack;
    bool enabled = true;
    std::string_view initialParent = {};
    std::int64_t page = 0;
    // Stored first when set, as the labels on a tab panel's pages and of the import progress
    // window have it.
    bool tabStop = false;
    bool visible = true;
};

struct CanvasValues {
    std::string_view name = {};
    Place place;
    std::int64_t tabIndex = 0;
    std::string_view helpTag = {};
    bool transparent = false;
};

struct TabPanelValues {
    std::string_view name = {};
    Place place;
    std::int64_t tabIndex = 0;
    // The page captions, separated by carriage returns.
    std::string_view tabDefinition = {};
    std::int64_t value = 0;
    std::string_view initialParent = {};
};

struct PushButtonValues {
    std::string_view name = {};
    Place place;
    std::int64_t tabIndex = 0;
    std::string_view caption = {};
    bool visible = true;
    // Answers the Escape key.
    bool cancel = false;
    std::string_view initialParent = {};
    std::int64_t page = 0;
};

struct ProgressBarValues {
    std::string_view name = {};
    Place place;
    std::int64_t tabIndex = 0;
    bool visible = true;
    std::int64_t maximum = 100;
    std::int64_t value = 0;
};

struct MoviePlayerValues {
    std::string_view name = {};
    Place place;
    std::int64_t tabIndex = 0;
    bool autoPlay = true;
    bool autoResize = true;
    std::int64_t controller = 0;
    std::int64_t playerType = 0;
};

constexpr void nameAndPlace(DescriptionWriter& d, std::string_view name, const Place& p,
                            std::int64_t page = 0) {
    d.string("Name", name).integer("Index", kNoIndex);
    d.integer("Left", p.left).integer("Top", p.top);
    d.integer("Width", p.width).integer("Height", p.height);
    d.boolean("LockLeft", p.locks.left).boolean("LockTop", p.locks.top);
    d.boolean("LockRight", p.locks.right).boolean("LockBottom", p.locks.bottom);
    d.integer("TabPanelIndex", page);
}

constexpr void textStyle(DescriptionWriter& d) {
    d.string("TextFont", "System").single("TextSize", 0.0f).fontUnit("TextUnit", 0);
    d.boolean("Bold", false).boolean("Italic", false).boolean("Underline", false);
}

constexpr void dataBinding(DescriptionWriter& d) {
    d.string("DataSource", "").string("DataField", "");
}

constexpr void window(DescriptionWriter& d, const WindowValues& v) {
    d.integer("Width", v.width).integer("Height", v.height);
    d.integer("MinWidth", v.minWidth).integer("MinHeight", v.minHeight);
    d.integer("MaxWidth", v.maxWidth).integer("MaxHeight", v.maxHeight);
    d.integer("Frame", v.frame).string("Title", v.title);
    d.boolean("CloseButton", v.closeButton).boolean("Resizeable", v.resizeable);
    d.boolean("MaximizeButton", v.maximizeButton).boolean("MinimizeButton", v.minimizeButton);
    d.boolean("FullScreenButton", v.fullScreenButton).boolean("Composite", false);
    d.integer("MacProcID", 0).integer("Placement", v.placement);
    d.boolean("Visible", true).boolean("LiveResize", true).boolean("FullScreen", false);
    d.boolean("MenuBarVisible", true).boolean("HasBackColor", false).color("BackColor", kWhite);
}

// The HTTP client's own spelling of the proxy and yield names is kept as stored.
constexpr void httpSocket(DescriptionWriter& d, std::string_view address, std::int64_t port) {
    d.string("Address", address);
    d.string("httpProxyAddress", "").integer("httpProxyPort", 0);
    d.integer("Port", port).boolean("yield", false);
}

constexpr void toolbar(DescriptionWriter& d, std::string_view name) {
    d.string("Name", name).integer("Index", kNoIndex);
    d.boolean("Visible", true).boolean("Enabled", true);
    d.string("InitialParent", "").integer("TabPanelIndex", 0);
}

constexpr void textArea(DescriptionWriter& d, const TextAreaValues& v) {
    nameAndPlace(d, v.name, v.place);
    d.integer("TabIndex", v.tabIndex).boolean("TabStop", true).boolean("Border", true);
    d.boolean("Multiline", true);
    d.boolean("ScrollbarHorizontal", false).boolean("ScrollbarVertical", true);
    d.boolean("Styled", true).boolean("UseFocusRing", true);
    d.color("TextColor", kBlack).color("BackColor", kWhite);
    d.boolean("Enabled", true).string("Format", "").boolean("Visible", v.visible);
    d.string("HelpTag", "").boolean("AutoDeactivate", true).boolean("HideSelection", true);
    d.real("LineHeight", 0.0).real("LineSpacing", 1.0);
    textStyle(d);
    d.string("Text", "").string("Mask", "").boolean("ReadOnly", false);
    d.integer("LimitText", 0).boolean("AcceptTabs", false).integer("Alignment", 0);
    d.boolean("AutomaticallyCheckSpelling", true);
    dataBinding(d);
}

constexpr void textField(DescriptionWriter& d, const TextFieldValues& v) {
    nameAndPlace(d, v.name, v.place, v.page);
    d.integer("TabIndex", v.tabIndex).boolean("TabStop", true).boolean("Border", true);
    d.boolean("Password", false).boolean("UseFocusRing", true);
    d.color("TextColor", kBlack).color("BackColor", kWhite);
    d.boolean("Enabled", true).string("Format", "").boolean("Visible", v.visible);
    d.string("HelpTag", "").boolean("AutoDeactivate", true);
    textStyle(d);
    d.string("CueText", "").string("Text", v.text).string("Mask", "");
    d.boolean("ReadOnly", false).integer("LimitText", 0).boolean("AcceptTabs", false);
    d.integer("Alignment", 0).boolean("AutomaticallyCheckSpelling", false);
    dataBinding(d);
    if (v.initialParent) {
        d.string("InitialParent", *v.initialParent);
    }
}

constexpr void list(DescriptionWriter& d, const ListValues& v) {
    nameAndPlace(d, v.name, v.place);
    d.integer("TabIndex", v.tabIndex).boolean("TabStop", true).boolean("Visible", v.visible);
    d.string("HelpTag", "").boolean("AutoDeactivate", true).boolean("Enabled", true);
    d.boolean("Border", true).integer("ColumnCount", v.columnCount).string("ColumnWidths", "");
    d.boolean("HasHeading", v.hasHeading).boolean("UseFocusRing", v.useFocusRing);
    d.string("InitialValue", v.initialValue).integer("HeadingIndex", -1);
    d.boolean("ScrollbarHorizontal", false).boolean("ScrollBarVertical", true);
    d.integer("GridLinesHorizontal", v.gridLines).integer("GridLinesVertical", v.gridLines);
    d.integer("DefaultRowHeight", -1).integer("_ScrollWidth", -1).integer("_ScrollOffset", 0);
    textStyle(d);
    d.boolean("Hierarchical", false).boolean("EnableDrag", false);
    d.boolean("EnableDragReorder", false).boolean("RequiresSelection", false);
    d.integer("SelectionType", v.selectionType).boolean("ColumnsResizable", false);
    d.boolean("AutoHideScrollbars", v.autoHideScrollbars);
    dataBinding(d);
    d.string("InitialParent", v.initialParent);
}

constexpr void comboBox(DescriptionWriter& d, const ComboBoxValues& v) {
    nameAndPlace(d, v.name, v.place);
    d.integer("TabIndex", v.tabIndex).boolean("TabStop", true).boolean("Enabled", true);
    d.string("InitialValue", "").integer("ListIndex", 0);
    d.boolean("Visible", true).string("HelpTag", "").boolean("AutoDeactivate", true);
    d.boolean("UseFocusRing", true);
    textStyle(d);
    dataBinding(d);
    d.boolean("AutoComplete", false);
}

constexpr void label(DescriptionWriter& d, const LabelValues& v) {
    if (v.tabStop) {
        d.boolean("TabStop", true);
    }
    nameAndPlace(d, v.name, v.place, v.page);
    d.integer("TabIndex", v.tabIndex).string("Text", v.text).integer("TextAlign", v.textAlign);
    d.color("TextColor", v.textColor).boolean("Multiline", false);
    d.boolean("Enabled", v.enabled).boolean("Visible", v.visible);
    d.boolean("Selectable", false).boolean("Transparent", false);
    d.string("HelpTag", "").boolean("AutoDeactivate", true);
    textStyle(d);
    dataBinding(d);
    d.string("InitialParent", v.initialParent);
}

constexpr void canvas(DescriptionWriter& d, const CanvasValues& v) {
    nameAndPlace(d, v.name, v.place);
    d.integer("TabIndex", v.tabIndex).boolean("TabStop", true).boolean("Visible", true);
    d.string("HelpTag", v.helpTag).boolean("AutoDeactivate", true).boolean("Enabled", true);
    d.boolean("UseFocusRing", true).boolean("AcceptFocus", false).boolean("AcceptTabs", false);
    d.boolean("DoubleBuffer", false).boolean("EraseBackground", true);
    d.boolean("Transparent", v.transparent).string("InitialParent", "");
}

constexpr void pushButton(DescriptionWriter& d, const PushButtonValues& v) {
    nameAndPlace(d, v.name, v.place, v.page);
    d.integer("TabIndex", v.tabIndex).boolean("TabStop", true).string("Caption", v.caption);
    d.boolean("Default", false).boolean("Cancel", v.cancel).boolean("Enabled", true);
    d.boolean("Visible", v.visible).string("HelpTag", "").boolean("AutoDeactivate", true);
    d.integer("ButtonStyle", 0);
    textStyle(d);
    d.string("InitialParent", v.initialParent);
}

constexpr void tabPanel(DescriptionWriter& d, const TabPanelValues& v) {
    nameAndPlace(d, v.name, v.place);
    d.integer("TabIndex", v.tabIndex).boolean("TabStop", true);
    d.string("TabDefinition", v.tabDefinition).boolean("SmallTabs", false);
    d.integer("Value", v.value).boolean("Visible", true).string("HelpTag", "");
    d.boolean("AutoDeactivate", true).boolean("Enabled", true);
    textStyle(d);
    d.string("InitialParent", v.initialParent);
}

// Stored from its containing control to its name, as the progress window's descriptions are;
// the maximum still comes before the value, which it bounds.
constexpr void progressBar(DescriptionWriter& d, const ProgressBarValues& v) {
    d.string("InitialParent", "").integer("Maximum", v.maximum).integer("Value", v.value);
    d.boolean("Enabled", true).boolean("AutoDeactivate", true).string("HelpTag", "");
    d.boolean("Visible", v.visible).boolean("TabStop", true).integer("TabIndex", v.tabIndex);
    d.integer("TabPanelIndex", 0);
    d.boolean("LockBottom", v.place.locks.bottom).boolean("LockRight", v.place.locks.right);
    d.boolean("LockTop", v.place.locks.top).boolean("LockLeft", v.place.locks.left);
    d.integer("Height", v.place.height).integer("Width", v.place.width);
    d.integer("Top", v.place.top).integer("Left", v.place.left);
    d.integer("Index", kNoIndex).string("Name", v.name);
}

// Stored from its containing control to its name, as the preview window's descriptions are.
constexpr void moviePlayer(DescriptionWriter& d, const MoviePlayerValues& v) {
    d.string("InitialParent", "").boolean("AutoDeactivate", true).string("HelpTag", "");
    d.boolean("Visible", true).boolean("TabStop", true).integer("TabIndex", v.tabIndex);
    d.integer("TabPanelIndex", 0);
    d.boolean("LockBottom", v.place.locks.bottom).boolean("LockRight", v.place.locks.right);
    d.boolean("LockTop", v.place.locks.top).boolean("LockLeft", v.place.locks.left);
    d.integer("Height", v.place.height).integer("Width", v.place.width);
    d.integer("Top", v.place.top).integer("Left", v.place.left);
    d.boolean("Speaker", true).boolean("HasStep", true);
    d.boolean("Palindrome", false).boolean("Looping", false);
    d.boolean("AutoResize", v.autoResize).integer("PlayerType", v.playerType);
    d.integer("Controller", v.controller).boolean("Border", true).boolean("AutoPlay", v.autoPlay);
    d.integer("Index", kNoIndex).string("Name", v.name);
}

// A stored description: the bytes its writer makes, computed while compiling.
template <auto Build> inline constexpr auto stored = describe<Build>();

} // namespace ControlDescriptions

// Inside a window's layout namespace, in its header: the stored description of every control of
// the window's control table, under the control's name.
#define CONTROL_DESCRIPTIONS_DECLARED(TABLE) TABLE(CONTROL_DESCRIPTIONS_DETAIL_DECLARE)

// Inside the same namespace, in the layout source: each stored description is what the writer
// of the same name in the namespace `writers` makes, given the control's name from the table:
//   constexpr void DestLocTF(DescriptionWriter& d, std::string_view name) {
//       textField(d, {.name = name, .place = {20, 68, 244, 22}, .tabIndex = 3});
//   }
#define CONTROL_DESCRIPTIONS_STORED(TABLE, writers)                                                \
    namespace control_writers = writers;                                                           \
    TABLE(CONTROL_DESCRIPTIONS_DETAIL_STORE)

#define CONTROL_DESCRIPTIONS_DETAIL_DECLARE(Class, name, ...) extern const std::string_view name;
#define CONTROL_DESCRIPTIONS_DETAIL_STORE(Class, name, ...)                                        \
    constinit const std::string_view name =                                                        \
        asView(ControlDescriptions::stored<[](DescriptionWriter& d) {                              \
            control_writers::name(d, #name);                                                       \
        }>);
