/*
 * Tests the controls built on Qt widgets: text change events, the order of Open events, properties
 * applied from descriptions, label text limits, the contrast of disabled labels, nesting, tab
 * pages, and hidden text stores. The fixture makes a BlankWindow through DefaultInstance, each
 * test adds its controls to it, and TearDown drops the window and closes every window. Properties
 * are written with buildDescription and DescriptionWriter, and placeRecords and windowRecords add
 * the geometry records. widgetOf reaches the Qt widget behind a control. runPostedEvents and
 * awaitCondition let queued toolkit work finish before the checks.
 */
#include "UiTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutOfBoundsException.h"
#include "platform/ui/TabPanel.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/Await.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

// The toolkit's editor of a text area, if it has one yet.
QPlainTextEdit* editorOf(const TextArea& area) {
    // The area's own widget may be the editor, or a container holding the editor as a child;
    // findChild gives null while the area has no editor yet.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widgetOf(area))) {
        return edit;
    }
    return widgetOf(area)->findChild<QPlainTextEdit*>();
}

class BlankWindow : public Window {
protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 400, 300, "Controls");
        }));
    }
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        installUnhandledExceptionReport();
        window = DefaultInstance<BlankWindow>();
    }
    void TearDown() override {
        window.reset();
        window_registry::closeAll();
    }
    template <class C> C& add(const std::string& name) {
        // AddControl hands back the base control; the cast holds because the object just made is a
        // C.
        return static_cast<C&>(window->AddControl(name, std::make_unique<C>()));
    }

    ScriptedDesktopScope desktop;
    std::shared_ptr<BlankWindow> window;
};

// Every set from code raises TextChange, even with unchanged text or a hidden area, and the
// handler sees the new text. Each row gets a fresh area so that handlers from earlier rows add
// nothing to the count.
TEST_F(ControlsTest, TextAreaRaisesTextChangeForEverySetFromCode) {
    struct Case {
        const char* name;
        bool visible;
        std::string first;
        std::string second;
    };
    const Case cases[] = {
        {"hidden store, new text", false, "one", "two"},
        {"hidden store, equal text", false, "same", "same"},
        {"visible, equal text", true, "same", "same"},
        {"hidden store, empty text twice", false, "", ""},
    };
    // n gives each area its own control name within the shared window.
    int n = 0;
    for (const auto& c : cases) {
        auto& area = add<TextArea>("area" + std::to_string(n++));
        area.setVisible(c.visible);
        std::vector<std::string> seen;
        area.TextChange.bind([&](TextArea& a) { seen.push_back(a.Text()); });
        area.setText(c.first);
        area.setText(c.second);
        // Synchronous: both were seen before setText returned, each with its own text.
        EXPECT_EQ(seen, (std::vector<std::string>{c.first, c.second})) << c.name;
        runPostedEvents();
        EXPECT_EQ(seen.size(), 2u) << c.name << ": nothing more arrives later";
    }
}

// The same rule holds for TextField: setting the same text twice raises two changes.
TEST_F(ControlsTest, TextFieldRaisesTextChangeForEverySetFromCode) {
    auto& field = add<TextField>("field");
    field.setVisible(false);
    int changes = 0;
    field.TextChange.bind([&](TextField&) { ++changes; });
    field.setText("/tmp/a");
    field.setText("/tmp/a");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(field.Text(), "/tmp/a");
}

// Adding rows, deleting them or setting the initial value leaves Text and the TextChanged count
// alone; only choosing a row or setting text changes them. setInitialValue splits on CR, so "A\rB"
// gives two rows, and index 1 chooses "B".
TEST_F(ControlsTest, ComboBoxRowsNeverChangeItsText) {
    auto& combo = add<ComboBox>("combo");
    int changes = 0;
    combo.TextChanged.bind([&](ComboBox&) { ++changes; });
    combo.setText("101GOPRO");
    EXPECT_EQ(changes, 1);

    struct Step {
        const char* name;
        std::function<void()> run;
        int rows;
    };
    const Step steps[] = {
        {"add the first row", [&] { combo.AddRow("100GOPRO"); }, 1},
        {"add another row", [&] { combo.AddRow("102GOPRO"); }, 2},
        {"delete all rows", [&] { combo.DeleteAllRows(); }, 0},
        {"initial value", [&] { combo.setInitialValue("100GOPRO"); }, 1},
        {"initial value of two lines", [&] { combo.setInitialValue("A\rB"); }, 2},
    };
    for (const auto& step : steps) {
        step.run();
        EXPECT_EQ(combo.Text(), "101GOPRO") << step.name;
        EXPECT_EQ(combo.ListCount(), step.rows) << step.name;
        EXPECT_EQ(changes, 1) << step.name;
    }
    combo.setListIndex(1);
    EXPECT_EQ(combo.Text(), "B");
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(changes, 2);
    combo.setText("typed");
    // Setting text from code clears the chosen row to -1.
    EXPECT_EQ(combo.ListIndex(), -1);
    // With two rows, index 5 is out of range, so List throws OutOfBoundsException.
    EXPECT_THROW(combo.List(5), OutOfBoundsException);
}

class OpenOrderWindow : public Window {
public:
    std::vector<std::string> order;

protected:
    // The controls get their Open events after CreateControls returns, in the order they were
    // added, and the window's own Open comes after them.
    void CreateControls() override {
        auto& label = static_cast<Label&>(AddControl("label", std::make_unique<Label>()));
        label.Open.bind([this](Label&) { order.push_back("label Open"); });
        auto& panel = static_cast<TabPanel&>(AddControl("panel", std::make_unique<TabPanel>()));
        panel.Open.bind([this](TabPanel&) { order.push_back("panel Open"); });
        order.push_back("controls created");
    }
    void Event_Open() override { order.push_back("window Open"); }
};

TEST_F(ControlsTest, ControlOpenEventsComeOnceAfterCreationBeforeTheWindowsOpen) {
    auto opened = DefaultInstance<OpenOrderWindow>();
    // A second DefaultInstance must not open the window again, so the order list still holds one
    // round of events.
    DefaultInstance<OpenOrderWindow>();
    EXPECT_EQ(opened->order, (std::vector<std::string>{"controls created", "label Open",
                                                       "panel Open", "window Open"}));
}

// Each record is written by its own closure, so the whole set can be reversed and each record
// still writes the same name and value.
std::string labelDescription(bool reversed) {
    struct Record {
        std::function<void(DescriptionWriter&)> write;
    };
    std::vector<Record> records = {
        {[](DescriptionWriter& d) {
            d.string("Name", "label");
        }},
        {[](DescriptionWriter& d) {
            d.integer("Index", -2147483648LL);
        }},
        {[](DescriptionWriter& d) {
            d.integer("Left", 486);
        }},
        {[](DescriptionWriter& d) {
            d.integer("Top", 169);
        }},
        {[](DescriptionWriter& d) {
            d.integer("Width", 147);
        }},
        {[](DescriptionWriter& d) {
            d.integer("Height", 20);
        }},
        {[](DescriptionWriter& d) {
            d.boolean("LockLeft", true);
        }},
        {[](DescriptionWriter& d) {
            d.boolean("LockTop", false);
        }},
        {[](DescriptionWriter& d) {
            d.boolean("LockRight", true);
        }},
        {[](DescriptionWriter& d) {
            d.boolean("LockBottom", true);
        }},
        {[](DescriptionWriter& d) {
            d.integer("TabPanelIndex", 0);
        }},
        {[](DescriptionWriter& d) {
            d.integer("TabIndex", 4);
        }},
        {[](DescriptionWriter& d) {
            d.string("Text", "Firmware Version:");
        }},
        {[](DescriptionWriter& d) {
            d.integer("TextAlign", 1);
        }},
        {[](DescriptionWriter& d) {
            d.color("TextColor", 0x0B9AFE);
        }},
        {[](DescriptionWriter& d) {
            d.boolean("Multiline", false);
        }},
        {[](DescriptionWriter& d) {
            d.boolean("Enabled", false);
        }},
        {[](DescriptionWriter& d) {
            d.boolean("Visible", false);
        }},
        {[](DescriptionWriter& d) {
            d.string("HelpTag", "tip");
        }},
        {[](DescriptionWriter& d) {
            d.string("TextFont", "System");
        }},
        {[](DescriptionWriter& d) {
            d.single("TextSize", 0.0f);
        }},
        {[](DescriptionWriter& d) {
            d.string("InitialParent", "");
        }},
    };
    // Reversed, InitialParent comes first and Name last. Applying the properties must not depend
    // on which record comes before which.
    if (reversed) {
        std::reverse(records.begin(), records.end());
    }
    return buildDescription([&](DescriptionWriter& d) {
        for (const auto& r : records) {
            r.write(d);
        }
    });
}

TEST_F(ControlsTest, ReverseOrderDescriptionSetsTheSameControlAsForwardOrder) {
    auto& forward = add<Label>("forward");
    auto& reverse = add<Label>("reverse");
    SetProperties(forward, labelDescription(false));
    SetProperties(reverse, labelDescription(true));
    for (Label* label : {&forward, &reverse}) {
        const char* which = label == &forward ? "forward" : "reverse";
        EXPECT_EQ(label->Left(), 486) << which;
        EXPECT_EQ(label->Top(), 169) << which;
        EXPECT_EQ(label->Width(), 147) << which;
        EXPECT_EQ(label->Height(), 20) << which;
        EXPECT_TRUE(label->LockLeft()) << which;
        EXPECT_FALSE(label->LockTop()) << which;
        EXPECT_TRUE(label->LockRight()) << which;
        EXPECT_TRUE(label->LockBottom()) << which;
        EXPECT_EQ(label->TabIndex(), 4) << which;
        EXPECT_EQ(label->Text(), "Firmware Version:") << which;
        EXPECT_EQ(label->TextAlign(), 1) << which;
        EXPECT_EQ(label->TextColor(), Color{0x0B9AFE}) << which;
        EXPECT_FALSE(label->Enabled()) << which;
        EXPECT_FALSE(label->Visible()) << which;
        // Visible false must also hide the Qt widget from its parent, not only set the stored
        // property.
        EXPECT_FALSE(widgetOf(*label)->isVisibleTo(widgetOf(*label)->parentWidget())) << which;
        EXPECT_EQ(label->HelpTag(), "tip") << which;
        // The widget's geometry in its parent matches Left, Top, Width and Height.
        EXPECT_EQ(widgetOf(*label)->geometry(), QRect(486, 169, 147, 20)) << which;
    }
}

// A camera may send a description line of many megabytes: laid out whole in a label, such a
// line once took gigabytes. The label keeps the whole text and lays out what it could ever show.
TEST_F(ControlsTest, ALabelKeepsItsWholeTextAndLaysOutWhatItCanShow) {
    // Text gives back the whole text, while the Qt label shows at most 64 KiB. 16 MiB of x's shows
    // the first 65536 bytes, and a two-byte character lying across the limit is dropped whole,
    // which leaves 65535 bytes.
    auto& label = add<Label>("label");
    const struct {
        const char* name;
        std::string text;
        std::size_t shown;
    } cases[] = {
        {"a camera type", "HERO4 Black", 11},
        {"one line of 16 MiB", std::string(16 * 1024 * 1024, 'x'), 64 * 1024},
        {"no character cut in two", std::string(64 * 1024 - 1, 'x') + "\xC3\xA9yy", 64 * 1024 - 1},
    };
    for (const auto& c : cases) {
        label.setText(c.text);
        EXPECT_EQ(label.Text(), c.text) << c.name;
        const auto* shown = qobject_cast<QLabel*>(widgetOf(label));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text().toStdString(), c.text.substr(0, c.shown)) << c.name;
    }
}

// Contrast ratio as the Web Content Accessibility Guidelines define it, from relative luminance.
double contrastRatio(QRgb a, QRgb b) {
    // Each channel is first made linear from its sRGB value, then weighted into relative
    // luminance. The 0.05 added to both sides keeps the ratio finite for black, so it runs from 1
    // to 21.
    const auto luminance = [](QRgb rgb) {
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) +
               0.0722 * linear(qBlue(rgb));
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The contrast of a label's text as drawn: its commonest pixel is the background, the pixel that
// stands out most from it the text's full colour (a glyph's stem).
double drawnContrast(QWidget* content, const Label& label) {
    // The grab covers the label's rectangle in the window content, so it includes the background
    // drawn behind the label.
    const QImage image =
        content->grab(widgetOf(label)->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    // The pixel seen most often is taken as the background; one line of text over a 20-pixel
    // height leaves most pixels as background.
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    // The search starts at 1.0, the least possible ratio, so a grab of one colour gives 1.
    double most = 1.0;
    for (const auto& [pixel, count] : counts) {
        most = std::max(most, contrastRatio(pixel, background));
    }
    return most;
}

// A disabled label was drawn in the toolkit's greyed text, about 1.6 : 1 against the window:
// the multi-selection notice could hardly be read. It stays greyed, but readable.
TEST_F(ControlsTest, DisabledLabelIsGreyedButReadable) {
    const struct {
        const char* name;
        Color color;
        double fadedAtLeast; // how much lower than enabled the contrast of disabled text is
    } cases[] = {
        {"black, as the multi-selection notice", Color{0x000000}, 2.0},
        {"blue, as a link", Color{0x0049FF}, 1.0},
        {"grey", Color{0x606060}, 1.0},
    };
    // Each label gets its own 30-pixel row, so no two grabs overlap.
    int top = 10;
    for (const auto& c : cases) {
        auto& enabled = add<Label>(std::string(c.name) + " enabled");
        auto& disabled = add<Label>(std::string(c.name) + " disabled");
        for (Label* label : {&enabled, &disabled}) {
            SetProperties(*label, buildDescription([&](DescriptionWriter& d) {
                placeRecords(d, 10, top, 380, 20);
                d.string("Text", "Not available when multiple items are selected.")
                    .color("TextColor", c.color.rgb)
                    .boolean("Enabled", label == &enabled);
            }));
            top += 30;
        }
        QWidget* content = windowSide(*window)->content;
        const double shown = drawnContrast(content, enabled);
        const double greyed = drawnContrast(content, disabled);
        // The disabled text must reach a contrast of at least 4.5 and stay below the enabled
        // contrast divided by fadedAtLeast. For black with enabled contrast 21, the disabled
        // contrast must lie between 4.5 and 10.5.
        EXPECT_GE(greyed, 4.5) << c.name << ": enabled " << shown;
        EXPECT_LT(greyed * c.fadedAtLeast, shown) << c.name << ": disabled " << greyed;
    }
}

TEST_F(ControlsTest, ControlInsideAnotherIsPlacedInWindowCoordinates) {
    auto& outer = add<Label>("outer");
    SetProperties(
        outer, buildDescription([](DescriptionWriter& d) { placeRecords(d, 100, 50, 200, 150); }));
    auto& inner = add<Label>("inner");
    SetProperties(inner, buildDescription([](DescriptionWriter& d) {
                      placeRecords(d, 110, 70, 50, 20);
                      d.string("InitialParent", "outer");
                  }));
    // Left stays in window coordinates (110), while the Qt geometry is relative to the parent at
    // (100, 50), which gives (10, 20).
    EXPECT_EQ(inner.Left(), 110);
    EXPECT_EQ(widgetOf(inner)->parentWidget(), widgetOf(outer));
    EXPECT_EQ(widgetOf(inner)->geometry(), QRect(10, 20, 50, 20));
}

TEST_F(ControlsTest, ControlsOnTabPagesShowWithTheirPage) {
    auto& panel = add<TabPanel>("panel");
    SetProperties(panel, buildDescription([](DescriptionWriter& d) {
                      placeRecords(d, 0, 0, 400, 300);
                      // The TabDefinition text holds two titles split by CR, which makes two
                      // pages. TabPanelIndex is 1-based while Value is 0-based, so TabPanelIndex 1
                      // is page 0.
                      d.string("TabDefinition", "Destination Folder\rAbout ostrel for GoPro");
                      d.integer("Value", 0);
                  }));
    auto& first = add<Label>("first");
    auto& second = add<Label>("second");
    SetProperties(first, buildDescription([](DescriptionWriter& d) {
                      d.string("InitialParent", "panel").integer("TabPanelIndex", 1);
                  }));
    SetProperties(second, buildDescription([](DescriptionWriter& d) {
                      d.string("InitialParent", "panel").integer("TabPanelIndex", 2);
                  }));
    EXPECT_EQ(panel.PanelCount(), 2);
    struct Case {
        int page;
        bool firstShown;
        bool secondShown;
    };
    // Going back to page 0 checks that a hidden label shows again. What the widget shows follows
    // the page, while the Visible property stays true.
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{0, true, false}}) {
        panel.setValue(c.page);
        EXPECT_EQ(widgetOf(first)->isVisible(), c.firstShown) << "page " << c.page;
        EXPECT_EQ(widgetOf(second)->isVisible(), c.secondShown) << "page " << c.page;
        EXPECT_TRUE(first.Visible()) << "the property itself stays as set";
    }
}

// A hidden text area is a store for camera pages: it keeps the bytes as given, whatever they
// are, and its editor catches up when it is shown.
TEST_F(ControlsTest, HiddenTextAreaKeepsExactBytesAndShowsThemOnceShown) {
    struct Case {
        const char* name;
        std::string text;
        // What the editor shows; none where the bytes are no UTF-8.
        std::optional<std::string> shown;
    };
    const std::string page = "<a class=\"link\" href=\"GOPR0001.JPG\">GOPR0001.JPG</a>\n";
    const std::string utf8 = "Gr\xc3\xb6\xc3\x9f"
                             "e \xe2\x82\xac";
    const Case cases[] = {
        {"plain page", page, page},
        {"CR LF line ends, which the editor shows as line breaks", "one\r\ntwo\r\n", "one\ntwo\n"},
        {"UTF-8 text", utf8, utf8},
        {"invalid UTF-8",
         std::string("ab\xff\xfe"
                     "cd\xc3",
                     7),
         std::nullopt},
        {"lone continuation byte", std::string("x\x80y"), std::nullopt},
        {"empty", "", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        auto& area = add<TextArea>("area" + std::to_string(n++));
        area.setVisible(false);
        // The earlier text is replaced while the area is hidden, and the area must keep the later
        // bytes exactly, also after the event loop has run.
        area.setText("earlier page");
        area.setText(c.text);
        EXPECT_EQ(area.Text(), c.text) << c.name;
        runPostedEvents();
        EXPECT_EQ(area.Text(), c.text) << c.name << ": after the event loop ran";

        area.setVisible(true);
        QPlainTextEdit* edit = nullptr;
        ASSERT_TRUE(awaitCondition([&] {
            edit = editorOf(area);
            return edit && edit->isVisible();
        })) << c.name;
        // Valid UTF-8 is shown as given, with CR LF as line breaks. Otherwise the editor only has
        // to show something, and Text keeps the exact bytes either way.
        if (c.shown) {
            EXPECT_EQ(edit->toPlainText().toStdString(), *c.shown)
                << c.name << ": the editor shows the stored text";
        } else {
            EXPECT_FALSE(edit->toPlainText().isEmpty()) << c.name << ": shown, as far as it reads";
        }
        EXPECT_EQ(area.Text(), c.text) << c.name << ": showing changes nothing of the bytes";

        // Set while shown: the editor follows at once.
        area.setText("shown page");
        // Once the editor exists, setText updates it before returning.
        EXPECT_EQ(edit->toPlainText().toStdString(), "shown page") << c.name;
        EXPECT_EQ(area.Text(), "shown page") << c.name;
    }
}

// A window that builds a hidden text store the way the main window builds its three.
class StoreWindow : public Window {
public:
    // ControlAs looks up by name the store added in CreateControls.
    TextArea& store() const { return ControlAs<TextArea>("store"); }

protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 300, 200, "Store");
        }));
    }
    void CreateControls() override {
        // The store's properties are set before it has any editor, and they must be kept until an
        // editor is made.
        AddControl("store", std::make_unique<TextArea>());
        SetProperties(store(), buildDescription([](DescriptionWriter& d) {
                          placeRecords(d, 10, 10, 120, 60);
                          d.boolean("Visible", false).boolean("Multiline", false);
                          d.boolean("ScrollbarHorizontal", true);
                          d.boolean("ScrollbarVertical", false);
                          d.color("TextColor", 0x0B9AFE).color("BackColor", 0x102030);
                          d.boolean("ReadOnly", true);
                      }));
    }
};

// A hidden store that never shows needs no editor: making three of them cost the main window's
// start-up more than its visible controls. What the store was given while it had none reaches
// the editor once it shows.
TEST_F(ControlsTest, HiddenTextAreaGetsItsEditorOnlyWhenShownWithItsValues) {
    auto storeWindow = DefaultInstance<StoreWindow>();
    TextArea& area = storeWindow->store();
    int changes = 0;
    area.TextChange.bind([&](TextArea&) { ++changes; });
    area.setText("page one");
    area.setText("page two");
    runPostedEvents();
    // Two sets and a run of posted events still make no editor while the area is hidden, yet both
    // TextChange events fire.
    EXPECT_EQ(editorOf(area), nullptr) << "hidden, no editor";
    EXPECT_EQ(changes, 2);

    area.setVisible(true);
    QPlainTextEdit* edit = nullptr;
    ASSERT_TRUE(awaitCondition([&] {
        edit = editorOf(area);
        return edit && edit->isVisible();
    }));
    EXPECT_EQ(edit->toPlainText().toStdString(), "page two");
    // Multiline false gives no wrapping, the scroll bar flags become as-needed and always-off
    // policies, and the two colours become the palette's Text and Base roles.
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(0x0B, 0x9A, 0xFE));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0x10, 0x20, 0x30));
    EXPECT_TRUE(edit->isReadOnly());
    // The editor sits at (0, 0) inside the area, not at the area's place in the window.
    EXPECT_EQ(edit->geometry(), QRect(0, 0, 120, 60)) << "the editor fills the area";
    EXPECT_EQ(widgetOf(area)->focusProxy(), edit) << "focus goes to the editor";
    EXPECT_EQ(changes, 2) << "showing is no change of text";

    // Typed by the user: the store takes the editor's text and hears of it.
    edit->setReadOnly(false);
    // A change made in the editor reaches Text and raises TextChange, just as a set from code
    // does.
    edit->setPlainText("typed");
    EXPECT_EQ(area.Text(), "typed");
    EXPECT_EQ(changes, 3);
}

} // namespace
