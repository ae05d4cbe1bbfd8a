#include "platform/ui/Listbox.h"
#include "UiTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/OutOfBoundsException.h"
#include "platform/ui/Window.h"
#include "support/Await.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

namespace {

class ListWindow : public Window {
public:
    Listbox& list() const { return ControlAs<Listbox>("Listbox1"); }

protected:
    void Layout() override {
        SetProperties(*this, buildDescription(
                                 [](DescriptionWriter& d) { windowRecords(d, 675, 400, "List"); }));
    }
    void CreateControls() override {
        AddControl("Listbox1", std::make_unique<Listbox>());
        SetProperties(list(), buildDescription([](DescriptionWriter& d) {
                          d.string("Name", "Listbox1");
                          placeRecords(d, 0, 0, 675, 341);
                          d.integer("ColumnCount", 3)
                              .boolean("HasHeading", true)
                              .string("InitialValue", "File Name\tSize (MB)\tDate Created")
                              .integer("GridLinesHorizontal", 1)
                              .integer("GridLinesVertical", 1)
                              .integer("SelectionType", 1);
                      }));
        list().Change.bind([this](Listbox&) { ++changes; });
    }

public:
    int changes = 0;
};

class ListboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        installUnhandledExceptionReport();
        window = DefaultInstance<ListWindow>();
    }
    void TearDown() override {
        window.reset();
        window_registry::closeAll();
    }
    Listbox& list() { return window->list(); }
    void fill(int rows) {
        for (int i = 0; i < rows; ++i) {
            list().AddRow({"GOPR" + std::to_string(1000 + i) + (i % 2 ? ".MP4" : ".JPG"),
                           std::to_string(i % 7) + ".5", "Mon, 01 Jan 2024 10:00:00"});
        }
    }
    // Waits for the deliveries posted so far and counts what they brought.
    int changesAfterLoop() {
        awaitCondition([&] { return window->changes > 0; }, std::chrono::milliseconds(2000));
        runPostedEvents();
        return window->changes;
    }

    ScriptedDesktopScope desktop;
    std::shared_ptr<ListWindow> window;
};

TEST_F(ListboxTest, HeadingsComeFromTheInitialValue) {
    EXPECT_EQ(list().ColumnCount(), 3);
    EXPECT_EQ(list().Heading(0), "File Name");
    EXPECT_EQ(list().Heading(1), "Size (MB)");
    EXPECT_EQ(list().Heading(2), "Date Created");
    EXPECT_EQ(list().ListCount(), 0);
    auto* view = static_cast<QTreeWidget*>(widgetOf(list()));
    EXPECT_FALSE(view->isHeaderHidden());
    EXPECT_EQ(view->headerItem()->text(1).toStdString(), "Size (MB)");
}

TEST_F(ListboxTest, SelectingManyRowsFromCodeGivesOneChangeAfterReturning) {
    fill(500);
    runPostedEvents();
    window->changes = 0;
    list().setListIndex(-1);
    for (int i = 0; i < list().ListCount(); ++i) {
        list().setSelected(i, true);
    }
    EXPECT_EQ(window->changes, 0) << "nothing is delivered while the command runs";
    EXPECT_EQ(list().SelCount(), 500);
    EXPECT_EQ(changesAfterLoop(), 1);
}

TEST_F(ListboxTest, SelectionChangesOfEveryKindAreDeliveredOncePerBatch) {
    struct Case {
        const char* name;
        std::function<void(Listbox&, QTreeWidget&)> change;
        int selectedAfter;
    };
    const Case cases[] = {
        {"ListIndex -1 clears the selection", [](Listbox& l, QTreeWidget&) { l.setListIndex(-1); },
         0},
        {"ListIndex selects one row alone", [](Listbox& l, QTreeWidget&) { l.setListIndex(3); }, 1},
        {"user-like selection of a range",
         [](Listbox&, QTreeWidget& v) {
             QItemSelection range(v.model()->index(1, 0), v.model()->index(4, 2));
             v.selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
         },
         4},
        {"user-like click on one row",
         [](Listbox&, QTreeWidget& v) { v.setCurrentItem(v.topLevelItem(7)); }, 1},
        {"emptying a list with a selection", [](Listbox& l, QTreeWidget&) { l.DeleteAllRows(); },
         0},
    };
    auto* view = static_cast<QTreeWidget*>(widgetOf(list()));
    for (const auto& c : cases) {
        list().DeleteAllRows();
        fill(10);
        list().setSelected(0, true);
        list().setSelected(2, true);
        runPostedEvents();
        window->changes = 0;
        c.change(list(), *view);
        EXPECT_EQ(window->changes, 0) << c.name;
        EXPECT_EQ(changesAfterLoop(), 1) << c.name;
        EXPECT_EQ(list().SelCount(), c.selectedAfter) << c.name;
    }
}

TEST_F(ListboxTest, ReselectingTheSameRowsChangesNothing) {
    fill(3);
    list().setSelected(1, true);
    changesAfterLoop();
    window->changes = 0;
    list().setSelected(1, true);
    runPostedEvents();
    EXPECT_EQ(window->changes, 0);
}

TEST_F(ListboxTest, ListIndexIsTheFirstSelectedRow) {
    fill(5);
    EXPECT_EQ(list().ListIndex(), -1);
    list().setSelected(3, true);
    list().setSelected(1, true);
    EXPECT_EQ(list().ListIndex(), 1);
    EXPECT_TRUE(list().Selected(3));
    EXPECT_FALSE(list().Selected(0));
    list().setListIndex(-1);
    EXPECT_EQ(list().SelCount(), 0);
    EXPECT_EQ(list().ListIndex(), -1);
}

TEST_F(ListboxTest, LastIndexFollowsAddedRows) {
    EXPECT_EQ(list().LastIndex(), -1);
    list().AddRow({"a", "1.0", "x"});
    EXPECT_EQ(list().LastIndex(), 0);
    list().AddRow({"b", "2.0", "y"});
    EXPECT_EQ(list().LastIndex(), 1);
    EXPECT_EQ(list().Cell(list().LastIndex(), 0), "b");
    list().setCell(1, 2, "z");
    EXPECT_EQ(list().Cell(1, 2), "z");
    list().DeleteAllRows();
    EXPECT_EQ(list().LastIndex(), -1);
    EXPECT_EQ(list().ListCount(), 0);
}

TEST_F(ListboxTest, IndexesOutsideTheListRaiseOutOfBounds) {
    fill(2);
    struct Case {
        const char* name;
        std::function<void()> access;
    };
    const Case cases[] = {
        {"Cell below the first row",
         [&] {
             list().Cell(-1, 0);
         }},
        {"Cell after the last row",
         [&] {
             list().Cell(2, 0);
         }},
        {"Cell before the first column",
         [&] {
             list().Cell(0, -1);
         }},
        {"Selected after the last row",
         [&] {
             list().Selected(2);
         }},
        {"setSelected after the last row",
         [&] {
             list().setSelected(9, true);
         }},
        {"ListIndex after the last row",
         [&] {
             list().setListIndex(2);
         }},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.access(), OutOfBoundsException) << c.name;
    }
}

TEST_F(ListboxTest, SortAsksCompareRowsWithRowsAsBeforeTheSort) {
    list().AddRow({"b", "1,200.0", ""});
    list().AddRow({"a", "30.0", ""});
    list().AddRow({"c", "4.5", ""});
    auto number = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
        return std::stod(text);
    };
    int asked = 0;
    list().CompareRows.bind([&](Listbox& l, int row1, int row2, int column, int& result) {
        ++asked;
        if (column != 1) {
            return false;
        }
        const double a = number(l.Cell(row1, 1));
        const double b = number(l.Cell(row2, 1));
        result = a < b ? -1 : (a > b ? 1 : 0);
        return true;
    });
    list().Sort(1);
    EXPECT_GT(asked, 0);
    EXPECT_EQ(list().Cell(0, 0), "c");
    EXPECT_EQ(list().Cell(1, 0), "a");
    EXPECT_EQ(list().Cell(2, 0), "b");

    list().Sort(0, -1);
    EXPECT_EQ(list().Cell(0, 0), "c") << "the handler left column 0 to the text";
    EXPECT_EQ(list().Cell(2, 0), "a");
}

TEST_F(ListboxTest, ClickingAHeadingSortsByItsColumnAndAgainReverses) {
    list().AddRow({"b", "", ""});
    list().AddRow({"c", "", ""});
    list().AddRow({"a", "", ""});
    auto* view = static_cast<QTreeWidget*>(widgetOf(list()));
    QHeaderView* header = view->header();
    const QPoint firstHeading(header->sectionViewportPosition(0) + 10, header->height() / 2);
    struct Case {
        const char* name;
        std::vector<std::string> order;
    };
    const Case clicks[] = {
        {"first click sorts ascending", {"a", "b", "c"}},
        {"second click reverses", {"c", "b", "a"}},
        {"third click ascends again", {"a", "b", "c"}},
    };
    for (const auto& c : clicks) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, firstHeading);
        std::vector<std::string> order;
        for (int row = 0; row < list().ListCount(); ++row) {
            order.push_back(list().Cell(row, 0));
        }
        EXPECT_EQ(order, c.order) << c.name;
    }
}

TEST_F(ListboxTest, SortKeepsTheSelectionWithoutAChange) {
    list().AddRow({"b", "", ""});
    list().AddRow({"a", "", ""});
    list().setSelected(0, true);
    changesAfterLoop();
    window->changes = 0;
    list().Sort(0);
    runPostedEvents();
    EXPECT_EQ(window->changes, 0);
    EXPECT_TRUE(list().Selected(1));
    EXPECT_EQ(list().Cell(1, 0), "b");
}

TEST_F(ListboxTest, CellBackgroundPaintTintsTheRowsItIsAskedFor) {
    fill(4);
    std::vector<std::pair<int, int>> painted;
    list().CellBackgroundPaint.bind([&](Listbox&, Graphics& g, int row, int column) {
        painted.emplace_back(row, column);
        if (row % 2 == 0) {
            g.setForeColor(Color{0xF3F6FA});
            g.FillRect(0, 0, g.Width(), g.Height());
        }
        return false;
    });
    auto* view = static_cast<QTreeWidget*>(widgetOf(list()));
    const QImage image = view->viewport()->grab().toImage();
    EXPECT_FALSE(painted.empty());
    const QRect row0 = view->visualItemRect(view->topLevelItem(0));
    const QRect row1 = view->visualItemRect(view->topLevelItem(1));
    // A point in the right part of the first column, away from text and grid lines.
    const QPoint in0(row0.left() + 200, row0.center().y());
    const QPoint in1(row1.left() + 200, row1.center().y());
    EXPECT_EQ(image.pixelColor(in0).rgb() & 0xFFFFFF, 0xF3F6FAu);
    EXPECT_NE(image.pixelColor(in1).rgb() & 0xFFFFFF, 0xF3F6FAu);
}

// Rows added by code are readable and writable at once, before they reach the view; anything
// that works on the view's rows takes them in first.
TEST_F(ListboxTest, RowsJustAddedServeEveryListOperation) {
    struct Case {
        const char* name;
        std::function<void(Listbox&)> operation;
        std::vector<std::string> firstColumn;
        int selected;
    };
    const Case cases[] = {
        {"read and rewrite a cell", [](Listbox& l) { l.setCell(2, 0, "z"); }, {"b", "c", "z"}, 0},
        {"select the newest row",
         [](Listbox& l) { l.setSelected(l.LastIndex(), true); },
         {"b", "c", "a"},
         1},
        {"ListIndex on the newest row", [](Listbox& l) { l.setListIndex(2); }, {"b", "c", "a"}, 1},
        {"sort", [](Listbox& l) { l.Sort(0); }, {"a", "b", "c"}, 0},
        {"remove the newest row", [](Listbox& l) { l.RemoveRow(2); }, {"b", "c"}, 0},
        {"remove an older row", [](Listbox& l) { l.RemoveRow(0); }, {"c", "a"}, 0},
        {"empty the list", [](Listbox& l) { l.DeleteAllRows(); }, {}, 0},
    };
    for (const auto& c : cases) {
        Listbox& list = this->list();
        list.DeleteAllRows();
        list.AddRow({"b", "1.5", ""});
        runPostedEvents();
        list.AddRow({"c", "2.5", ""});
        list.AddRow({"a", "3.5", ""});
        EXPECT_EQ(list.ListCount(), 3) << c.name;
        EXPECT_EQ(list.LastIndex(), 2) << c.name;
        EXPECT_EQ(list.Cell(2, 1), "3.5") << c.name;
        EXPECT_THROW(list.Cell(3, 0), std::exception) << c.name;

        c.operation(list);
        std::vector<std::string> firstColumn;
        for (int row = 0; row < list.ListCount(); ++row) {
            firstColumn.push_back(list.Cell(row, 0));
        }
        EXPECT_EQ(firstColumn, c.firstColumn) << c.name;
        EXPECT_EQ(list.SelCount(), c.selected) << c.name;

        auto* view = static_cast<QTreeWidget*>(widgetOf(list));
        EXPECT_TRUE(awaitCondition([&] { return view->topLevelItemCount() == list.ListCount(); }))
            << c.name << ": the view catches up";
        for (int row = 0; row < view->topLevelItemCount(); ++row) {
            EXPECT_EQ(view->topLevelItem(row)->text(0).toStdString(), firstColumn[row])
                << c.name << ", row " << row;
        }
    }
}

// While a large folder is listed, rows arrive below the ones the list shows: repainting what it
// shows for each of them cost more than the rows themselves. Rows that land in sight are painted.
TEST_F(ListboxTest, RowsAppendedBelowTheShownOnesRepaintOnlyTheScrollBar) {
    struct Case {
        const char* name;
        int rowsBefore;
        bool shownRowsRepainted;
    };
    const Case cases[] = {
        {"list full, rows land below", 40, false},
        {"list with room, rows land in sight", 2, true},
    };
    auto* view = static_cast<QTreeWidget*>(widgetOf(list()));
    QScrollBar* bar = view->verticalScrollBar();
    for (const auto& c : cases) {
        list().DeleteAllRows();
        fill(c.rowsBefore);
        ASSERT_TRUE(awaitCondition([&] { return view->topLevelItemCount() == c.rowsBefore; }))
            << c.name;
        PaintCounter shown(view->viewport());
        QWidget* headings = view->header()->viewport();
        PaintCounter probe(headings);
        // Settled: everything dirty so far has been painted.
        view->viewport()->update();
        ASSERT_TRUE(awaitCondition([&] { return shown.paints > 0; })) << c.name;

        shown.paints = 0;
        const int maximum = bar->maximum();
        fill(3);
        ASSERT_TRUE(awaitCondition([&] { return view->topLevelItemCount() == c.rowsBefore + 3; }))
            << c.name;
        // A window repaints all its dirty parts in one pass: once the headings have been
        // painted afterwards, so has anything else the rows made dirty.
        probe.paints = 0;
        headings->update();
        ASSERT_TRUE(awaitCondition([&] { return probe.paints > 0; })) << c.name;
        EXPECT_EQ(shown.paints > 0, c.shownRowsRepainted) << c.name;
        if (!c.shownRowsRepainted) {
            EXPECT_GT(bar->maximum(), maximum) << c.name << ": the scroll bar shows the rows";
        }
    }
}

} // namespace
