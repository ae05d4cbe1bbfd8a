// Every property name that the system's descriptions give a kind of control, and that the kind
// acts on, reaches the control: written as the stored descriptions write it ("Multiline",
// "ScrollbarVertical", "yield"), matched to the vocabulary's spelling without regard to letter
// case, and applied. Each row sets a value the control does not have yet, so a name that a
// control compares against in another spelling than the vocabulary's leaves the row red.
#include "UiTestSupport.h"
#include "platform/net/HTTPSocket.h"
#include "platform/ui/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MoviePlayer.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TabPanel.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Records = std::function<void(DescriptionWriter&)>;

// One record of whatever type the value holds, under the name as given.
std::string description(const Records& prelude, std::string_view name, const PropertyValue& value) {
    // Builds a description in two parts: the prelude's records come first, then one record for
    // `name`, whose writer call is chosen by the alternative the variant holds. A value holding an
    // alternative other than the four tested here adds no record for the name.
    return buildDescription([&](DescriptionWriter& d) {
        if (prelude) {
            prelude(d);
        }
        if (auto* i = std::get_if<std::int64_t>(&value)) {
            d.integer(name, *i);
        } else if (auto* b = std::get_if<bool>(&value)) {
            d.boolean(name, *b);
        } else if (auto* s = std::get_if<std::string>(&value)) {
            d.string(name, *s);
        } else if (auto* c = std::get_if<Color>(&value)) {
            d.color(name, c->rgb);
        }
    });
}

// n and text state the literal's type at the call site, so the Row's PropertyValue holds exactly
// the std::int64_t or std::string alternative that description() tests for with std::get_if.
std::int64_t n(std::int64_t value) {
    return value;
}
std::string text(const char* value) {
    return value;
}

// The toolkit widget of a control, or the first of its kind inside it.
template <class W> W* toolkit(const RectControl& control) {
    // The control's own widget is returned when it already is a W. Otherwise its descendants are
    // searched, and findChild returns null when none is a W. The callers dereference the result,
    // so each row that uses toolkit needs a control built on, or containing, that widget class.
    if (auto* own = qobject_cast<W*>(widgetOf(control))) {
        return own;
    }
    return widgetOf(control)->findChild<W*>();
}

// One property to try on one kind of control. The test builds the control fresh with make, applies
// the prelude, requires applied to be false, stores the single record, and then requires applied
// to be true.
struct Row {
    std::string kind;
    std::string name; // as the stored descriptions write it
    PropertyValue value;
    // Each row builds its own control, so a value stored by one row can never satisfy the
    // pre-check of the next.
    std::function<std::unique_ptr<Control>()> make;
    // Takes the base Control that make produced. row<C> casts it back to the concrete type before
    // the typed check runs.
    std::function<bool(Control&)> applied;
    Records prelude; // records the name depends on, stored before it
    // The toolbar joins a window only while the window is being built, never once it shows.
    bool inWindow = true;
};

// Wraps a check on C in one that takes Control& through static_cast. That cast holds only because
// the make lambda built beside it always creates a C. inWindow keeps its default of true, and
// controlRows clears it afterwards for the toolbar rows.
template <class C>
Row row(const char* kind, const char* name, PropertyValue value, std::function<bool(C&)> applied,
        Records prelude = {}) {
    return {kind,
            name,
            std::move(value),
            [] { return std::make_unique<C>(); },
            [applied](Control& control) { return applied(static_cast<C&>(control)); },
            std::move(prelude)};
}

// What every control placed in a window is described with.
template <class C> void addPlacementRows(std::vector<Row>& rows, const char* kind) {
    // The numbers are arbitrary. Each only has to differ from what a fresh control added to
    // HolderWindow reports, because the test asserts that the value is new before storing it.
    rows.push_back(row<C>(kind, "Left", n(486), [](C& c) { return c.Left() == 486; }));
    rows.push_back(row<C>(kind, "Top", n(169), [](C& c) { return c.Top() == 169; }));
    rows.push_back(row<C>(kind, "Width", n(147), [](C& c) { return c.Width() == 147; }));
    rows.push_back(row<C>(kind, "Height", n(33), [](C& c) { return c.Height() == 33; }));
    // Each boolean is the opposite of the fresh control's state, as the pre-check demands.
    // LockLeft and LockTop are set to false, and LockRight and LockBottom to true.
    rows.push_back(row<C>(kind, "LockLeft", false, [](C& c) { return !c.LockLeft(); }));
    rows.push_back(row<C>(kind, "LockTop", false, [](C& c) { return !c.LockTop(); }));
    rows.push_back(row<C>(kind, "LockRight", true, [](C& c) { return c.LockRight(); }));
    rows.push_back(row<C>(kind, "LockBottom", true, [](C& c) { return c.LockBottom(); }));
    // HelpTag and TabIndex go through the same placement group, so every control that sits in a
    // window gets them.
    rows.push_back(row<C>(kind, "HelpTag", text("tip"), [](C& c) { return c.HelpTag() == "tip"; }));
    rows.push_back(row<C>(kind, "TabIndex", n(4), [](C& c) { return c.TabIndex() == 4; }));
}

// What every control is described with, the toolbar included.
template <class C> void addCommonRows(std::vector<Row>& rows, const char* kind) {
    // Visible and Enabled are set to false, so each fresh control must start visible and enabled
    // for its row to get past the pre-check.
    rows.push_back(row<C>(kind, "Visible", false, [](C& c) { return !c.Visible(); }));
    rows.push_back(row<C>(kind, "Enabled", false, [](C& c) { return !c.Enabled(); }));
    rows.push_back(
        row<C>(kind, "TabPanelIndex", n(2), [](C& c) { return c.TabPanelIndex() == 2; }));
    // "holder" is the label that HolderWindow::CreateControls adds. The value therefore names a
    // control that exists in the window the control joins.
    rows.push_back(row<C>(kind, "InitialParent", text("holder"),
                          [](C& c) { return c.InitialParent() == "holder"; }));
}

// Placement rows come first, then common rows. Only controls added to the window take this pair;
// the toolbar takes the common rows alone.
template <class C> void addRectRows(std::vector<Row>& rows, const char* kind) {
    addPlacementRows<C>(rows, kind);
    addCommonRows<C>(rows, kind);
}

// Rows are grouped by kind: the shared rows for a kind come first, then the names only that kind
// takes. The order matters only for the control names the test derives from its running count.
std::vector<Row> controlRows() {
    std::vector<Row> rows;
    addRectRows<Label>(rows, "label");
    rows.push_back(
        row<Label>("label", "Text", text("Model:"), [](Label& c) { return c.Text() == "Model:"; }));
    // Stored through DescriptionWriter::color and compared as a whole Color value, so every
    // channel must survive the trip.
    rows.push_back(row<Label>("label", "TextColor", Color{0x0B9AFE},
                              [](Label& c) { return c.TextColor() == Color{0x0B9AFE}; }));
    // Integer 1 must differ from a fresh label's alignment, or the pre-check fails.
    rows.push_back(
        row<Label>("label", "TextAlign", n(1), [](Label& c) { return c.TextAlign() == 1; }));
    // Regression: the label waited for "Multiline", which no description ever handed over.
    rows.push_back(row<Label>("label", "Multiline", true,
                              [](Label& c) { return toolkit<QLabel>(c)->wordWrap(); }));

    // A text area takes both spellings in play: the stored "Multiline" and "ScrollbarVertical"
    // reach getters named MultiLine and ScrollBarVertical.
    addRectRows<TextArea>(rows, "text area");
    rows.push_back(row<TextArea>("text area", "Text", text("page"),
                                 [](TextArea& c) { return c.Text() == "page"; }));
    // Set to false, so a fresh text area must start multi-line for this row to pass its pre-check.
    rows.push_back(
        row<TextArea>("text area", "Multiline", false, [](TextArea& c) { return !c.MultiLine(); }));
    rows.push_back(row<TextArea>("text area", "ScrollbarVertical", false,
                                 [](TextArea& c) { return !c.ScrollBarVertical(); }));
    rows.push_back(row<TextArea>("text area", "ScrollbarHorizontal", true,
                                 [](TextArea& c) { return c.ScrollBarHorizontal(); }));
    rows.push_back(row<TextArea>("text area", "TextColor", Color{0x0B9AFE},
                                 [](TextArea& c) { return c.TextColor() == Color{0x0B9AFE}; }));
    // BackColor uses a colour different from TextColor's, so a name routed to the wrong setter
    // cannot satisfy both rows.
    rows.push_back(row<TextArea>("text area", "BackColor", Color{0x102030},
                                 [](TextArea& c) { return c.BackColor() == Color{0x102030}; }));
    rows.push_back(
        row<TextArea>("text area", "ReadOnly", true, [](TextArea& c) { return c.ReadOnly(); }));

    addRectRows<TextField>(rows, "text field");
    rows.push_back(row<TextField>("text field", "Text", text("/tmp"),
                                  [](TextField& c) { return c.Text() == "/tmp"; }));
    rows.push_back(row<TextField>("text field", "TextColor", Color{0x0B9AFE},
                                  [](TextField& c) { return c.TextColor() == Color{0x0B9AFE}; }));
    rows.push_back(
        row<TextField>("text field", "ReadOnly", true, [](TextField& c) { return c.ReadOnly(); }));
    // TextField shows no getter for these two names, so the check reads the QLineEdit itself. Echo
    // mode Password and placeholderText are how the toolkit shows them.
    rows.push_back(row<TextField>("text field", "Password", true, [](TextField& c) {
        return toolkit<QLineEdit>(c)->echoMode() == QLineEdit::Password;
    }));
    rows.push_back(row<TextField>("text field", "CueText", text("folder"), [](TextField& c) {
        return toolkit<QLineEdit>(c)->placeholderText() == "folder";
    }));

    addRectRows<Listbox>(rows, "list");
    rows.push_back(
        row<Listbox>("list", "ColumnCount", n(3), [](Listbox& c) { return c.ColumnCount() == 3; }));
    rows.push_back(
        row<Listbox>("list", "HasHeading", true, [](Listbox& c) { return c.HasHeading(); }));
    // The prelude stores a column count of 2 and a heading before InitialValue arrives, matching
    // the two tab-separated cells in the value. The pre-check runs after the prelude, so the
    // prelude alone must not produce this InitialValue.
    rows.push_back(row<Listbox>(
        "list", "InitialValue", text("File Name\tSize (MB)"),
        [](Listbox& c) { return c.InitialValue() == "File Name\tSize (MB)"; },
        [](DescriptionWriter& d) { d.integer("ColumnCount", 2).boolean("HasHeading", true); }));
    rows.push_back(row<Listbox>("list", "SelectionType", n(1),
                                [](Listbox& c) { return c.SelectionType() == 1; }));
    rows.push_back(row<Listbox>("list", "GridLinesHorizontal", n(1),
                                [](Listbox& c) { return c.GridLinesHorizontal() == 1; }));
    rows.push_back(row<Listbox>("list", "GridLinesVertical", n(1),
                                [](Listbox& c) { return c.GridLinesVertical() == 1; }));
    // Listbox shows no getter for this name, so false is checked on the scroll area: its vertical
    // bar policy must become ScrollBarAlwaysOn.
    rows.push_back(row<Listbox>("list", "AutoHideScrollbars", false, [](Listbox& c) {
        return toolkit<QAbstractScrollArea>(c)->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    }));
    // Storing false here must turn the horizontal bar policy to ScrollBarAlwaysOff, which the
    // fresh list must not already have.
    rows.push_back(row<Listbox>("list", "ScrollbarHorizontal", false, [](Listbox& c) {
        return toolkit<QAbstractScrollArea>(c)->horizontalScrollBarPolicy() ==
               Qt::ScrollBarAlwaysOff;
    }));

    addRectRows<ComboBox>(rows, "combo box");
    rows.push_back(row<ComboBox>("combo box", "InitialValue", text("100GOPRO"),
                                 [](ComboBox& c) { return c.InitialValue() == "100GOPRO"; }));
    // The prelude stores two entries separated by \r, so index 1 names an existing entry before
    // ListIndex is stored.
    rows.push_back(row<ComboBox>(
        "combo box", "ListIndex", n(1), [](ComboBox& c) { return c.ListIndex() == 1; },
        [](DescriptionWriter& d) { d.string("InitialValue", "100GOPRO\r101GOPRO"); }));

    // A canvas is described only with the placement and common names, so it gets no rows of its
    // own.
    addRectRows<Canvas>(rows, "canvas");

    addRectRows<PushButton>(rows, "push button");
    rows.push_back(row<PushButton>("push button", "Caption", text("Play"),
                                   [](PushButton& c) { return c.Caption() == "Play"; }));
    // Default and Cancel are both true, so a fresh push button must be neither.
    rows.push_back(
        row<PushButton>("push button", "Default", true, [](PushButton& c) { return c.Default(); }));
    rows.push_back(
        row<PushButton>("push button", "Cancel", true, [](PushButton& c) { return c.Cancel(); }));

    addRectRows<TabPanel>(rows, "tab panel");
    rows.push_back(row<TabPanel>("tab panel", "TabDefinition", text("Folder\rAbout"),
                                 [](TabPanel& c) { return c.TabDefinition() == "Folder\rAbout"; }));
    // TabDefinition with two tabs is stored first, so Value 1 selects an existing tab rather than
    // one out of range.
    rows.push_back(row<TabPanel>(
        "tab panel", "Value", n(1), [](TabPanel& c) { return c.Value() == 1; },
        [](DescriptionWriter& d) { d.string("TabDefinition", "Folder\rAbout"); }));

    addRectRows<ProgressBar>(rows, "progress bar");
    rows.push_back(row<ProgressBar>("progress bar", "Maximum", n(40),
                                    [](ProgressBar& c) { return c.Maximum() == 40; }));
    rows.push_back(row<ProgressBar>("progress bar", "Value", n(7),
                                    [](ProgressBar& c) { return c.Value() == 7; }));

    addRectRows<MoviePlayer>(rows, "movie player");
    rows.push_back(row<MoviePlayer>("movie player", "AutoPlay", false,
                                    [](MoviePlayer& c) { return !c.AutoPlay(); }));

    // Remembering where the toolbar rows start lets the loop clear inWindow on exactly those rows,
    // so the test builds each toolbar control outside any window.
    const std::size_t firstToolbarRow = rows.size();
    addCommonRows<Toolbar>(rows, "toolbar");
    for (std::size_t i = firstToolbarRow; i < rows.size(); ++i) {
        rows[i].inWindow = false;
    }

    // The socket rows keep inWindow true, so each socket is added to HolderWindow like the other
    // controls. Their stored names ("httpProxyAddress", "yield") differ in case from the getters
    // HTTPProxyAddress and Yield.
    rows.push_back(
        row<HTTPSocket>("socket", "Address", text("http://127.0.0.9"),
                        [](HTTPSocket& c) { return c.Address() == "http://127.0.0.9"; }));
    rows.push_back(row<HTTPSocket>("socket", "httpProxyAddress", text("relay"),
                                   [](HTTPSocket& c) { return c.HTTPProxyAddress() == "relay"; }));
    rows.push_back(row<HTTPSocket>("socket", "httpProxyPort", n(3128),
                                   [](HTTPSocket& c) { return c.HTTPProxyPort() == 3128; }));
    rows.push_back(
        row<HTTPSocket>("socket", "Port", n(8080), [](HTTPSocket& c) { return c.Port() == 8080; }));
    rows.push_back(
        row<HTTPSocket>("socket", "yield", true, [](HTTPSocket& c) { return c.Yield(); }));
    return rows;
}

// Sized 675 x 677 through windowRecords. The label it creates is the "holder" that every
// InitialParent row names.
class HolderWindow : public Window {
protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 675, 677, "Names");
        }));
    }
    void CreateControls() override { AddControl("holder", std::make_unique<Label>()); }
};

// The ScriptedDesktopScope member lives as long as each test, and it is constructed before SetUp
// runs.
class DescriptionNamesTest : public ::testing::Test {
protected:
    void SetUp() override { installUnhandledExceptionReport(); }
    void TearDown() override { window_registry::closeAll(); }

    ScriptedDesktopScope desktop;
};

// One HolderWindow receives every in-window control, so each one joins a window that is already
// built; the toolbar rows are the exception. ASSERT_FALSE stops the whole test at the first row
// whose value is already present, while EXPECT_TRUE reports each row that fails and goes on to the
// next.
TEST_F(DescriptionNamesTest, EveryNameAControlIsDescribedWithReachesIt) {
    auto window = DefaultInstance<HolderWindow>();
    int added = 0;
    std::vector<std::unique_ptr<Control>> alone;
    for (const Row& r : controlRows()) {
        const std::string name = r.kind + " " + r.name;
        Control* placed = nullptr;
        if (r.inWindow) {
            // The name is "control" plus a running count, for example control0 or control1, so no
            // two AddControl calls share a name. The count advances only for rows placed in the
            // window.
            placed = &window->AddControl("control" + std::to_string(added++), r.make());
        } else {
            // The vector keeps each toolbar alive until the test ends, since placed points into
            // it.
            alone.push_back(r.make());
            placed = alone.back().get();
        }
        Control& control = *placed;
        // The prelude goes in its own SetProperties call before the pre-check, so the records it
        // depends on are already stored when the pre-check runs.
        if (r.prelude) {
            SetProperties(control, buildDescription(r.prelude));
        }
        ASSERT_FALSE(r.applied(control)) << name << ": the value must be new to the control";
        // The prelude is passed empty here because it was already applied. The row's name
        // therefore arrives as the only record of this description.
        SetProperties(control, description({}, r.name, r.value));
        EXPECT_TRUE(r.applied(control)) << name;
    }
}

// Sized 300 x 200 and titled "Before" through windowRecords, with no controls. The window rows
// below pick values that differ from these.
class NamedWindow : public Window {
protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 300, 200, "Before");
        }));
    }
};

// Each row takes the window from DefaultInstance and closes it at the end. The next row's
// ASSERT_FALSE then requires a window that does not carry the earlier row's value.
TEST_F(DescriptionNamesTest, EveryNameAWindowIsDescribedWithReachesIt) {
    struct WindowRow {
        const char* name;
        PropertyValue value;
        std::function<bool(const Window&)> applied;
    };
    // Each value differs from NamedWindow's own: Width 320 against 300, Height 240 against 200,
    // and Title "Settings" against "Before". The booleans are set to false, so a fresh window must
    // have each of them true.
    const WindowRow rows[] = {
        {"Width", n(320),
         [](const Window& w) {
             return w.Width() == 320;
         }},
        {"Height", n(240),
         [](const Window& w) {
             return w.Height() == 240;
         }},
        {"MinWidth", n(100),
         [](const Window& w) {
             return w.MinWidth() == 100;
         }},
        {"MinHeight", n(90),
         [](const Window& w) {
             return w.MinHeight() == 90;
         }},
        {"MaxWidth", n(900),
         [](const Window& w) {
             return w.MaxWidth() == 900;
         }},
        {"MaxHeight", n(800),
         [](const Window& w) {
             return w.MaxHeight() == 800;
         }},
        {"Title", text("Settings"),
         [](const Window& w) {
             return w.Title() == "Settings";
         }},
        {"Frame", n(8),
         [](const Window& w) {
             return w.Frame() == 8;
         }},
        {"Placement", n(1),
         [](const Window& w) {
             return w.Placement() == 1;
         }},
        {"CloseButton", false,
         [](const Window& w) {
             return !w.CloseButton();
         }},
        {"Resizeable", false,
         [](const Window& w) {
             return !w.Resizeable();
         }},
        {"MinimizeButton", false,
         [](const Window& w) {
             return !w.MinimizeButton();
         }},
        {"MaximizeButton", false,
         [](const Window& w) {
             return !w.MaximizeButton();
         }},
        {"Visible", false,
         [](const Window& w) {
             return !w.Visible();
         }},
    };
    for (const auto& r : rows) {
        auto window = DefaultInstance<NamedWindow>();
        ASSERT_FALSE(r.applied(*window)) << r.name << ": the value must be new to the window";
        SetProperties(*window, description({}, r.name, r.value));
        EXPECT_TRUE(r.applied(*window)) << r.name;
        window->Close();
    }
}

} // namespace
