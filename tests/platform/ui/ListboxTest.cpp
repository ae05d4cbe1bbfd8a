/*
 * Tests for a Listbox control, run in a window built from property descriptions, with its
 * QTableView reached through Qt to check what the user would see. Each test gets a fresh
 * ListWindow from SetUp. TearDown lets the window go and closes every registered window, including
 * the StoreWindows some tests make. Most tests change rows or the selection from code and then
 * read the result in two places: through the Listbox at once, and through the view or the Change
 * count only after posted events have run. The later tests use paintedWithOnePixel and settle to
 * find out which part of the viewport a change marks for repainting.
 */
#include "platform/ui/Listbox.h"
#include "UiTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/OutOfBoundsException.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/Await.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

// qobject_cast gives null when the list has no table view yet, so a hidden list yields nullptr
// here; the later tests wait for this to become non-null.
QTableView* tableOf(Listbox& list) {
    return qobject_cast<QTableView*>(viewOf(list));
}

// The rows the view has taken in.
int rowsInView(Listbox& list) {
    // Dereferences the view unchecked, so only use it on a list that already has one; the count
    // can lag ListCount while added rows are still waiting to reach the view.
    return tableOf(list)->model()->rowCount();
}

// A 675×400 window whose one three-column list fills 675×341 of it; its Change handler only
// counts, so tests read and reset changes around the code they measure.
class ListWindow : public Window {
public:
    // Looks the list up by the name given in CreateControls; the two must match.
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
                          // InitialValue is split on tabs into the three headings that the first
                          // test reads back; it adds no row.
                          d.integer("ColumnCount", 3)
                              .boolean("HasHeading", true)
                              .string("InitialValue", "File Name\tSize (MB)\tDate Created")
                              .integer("GridLinesHorizontal", 1)
                              .integer("GridLinesVertical", 1)
                              .integer("SelectionType", 1);
                      }));
        // Every Change delivery bumps changes; tests zero it after setup so that only the code
        // under test counts.
        list().Change.bind([this](Listbox&) { ++changes; });
    }

public:
    int changes = 0;
};

class ListboxTest : public ::testing::Test {
protected:
    // A new ListWindow for every test, so rows, selection and counts never carry over between
    // tests.
    void SetUp() override {
        installUnhandledExceptionReport();
        window = DefaultInstance<ListWindow>();
    }
    // Drops the fixture's own reference first; closeAll then ends every window still registered,
    // including any StoreWindow a test created.
    void TearDown() override {
        window.reset();
        window_registry::closeAll();
    }
    Listbox& list() { return window->list(); }
    // Three cells per row, matching ListWindow's columns; fill(3) gives GOPR1000.JPG 0.5,
    // GOPR1001.MP4 1.5, GOPR1002.JPG 2.5. The size repeats every seven rows (row 8 is 1.5). The
    // names sort in row order, which the sort cases depend on.
    void fill(int rows) {
        for (int i = 0; i < rows; ++i) {
            list().AddRow({"GOPR" + std::to_string(1000 + i) + (i % 2 ? ".MP4" : ".JPG"),
                           std::to_string(i % 7) + ".5", "Mon, 01 Jan 2024 10:00:00"});
        }
    }
    // Waits for the deliveries posted so far and counts what they brought.
    int changesAfterLoop() {
        // Waits up to two seconds for the first delivery, then runs whatever else is posted, so a
        // count above one shows extra deliveries. If nothing arrives it returns 0 after the
        // timeout, because the wait's result is ignored.
        awaitCondition([&] { return window->changes > 0; }, std::chrono::milliseconds(2000));
        runPostedEvents();
        return window->changes;
    }

    // Declared before window, so it is built before SetUp makes the window and lives until the
    // test object is destroyed.
    ScriptedDesktopScope desktop;
    std::shared_ptr<ListWindow> window;
};

TEST_F(ListboxTest, HeadingsComeFromTheInitialValue) {
    EXPECT_EQ(list().ColumnCount(), 3);
    EXPECT_EQ(list().Heading(0), "File Name");
    EXPECT_EQ(list().Heading(1), "Size (MB)");
    EXPECT_EQ(list().Heading(2), "Date Created");
    // The heading line from InitialValue is not a row.
    EXPECT_EQ(list().ListCount(), 0);
    QTableView* view = tableOf(list());
    EXPECT_FALSE(view->horizontalHeader()->isHidden());
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Size (MB)");
}

// The headings are drawn in the regular weight, and measured so: Qt measures a heading in bold,
// for a highlighted one, and loading the bold face cost the main window's start-up.
TEST_F(ListboxTest, HeadingsAreMeasuredInTheWeightTheyAreDrawnIn) {
    // Twenty wide letters spread the regular and bold widths far enough apart that the size hint
    // can fall clearly between them.
    const std::string heading = "WWWWWWWWWWWWWWWWWWWW";
    list().setHeading(0, heading);
    QHeaderView* header = tableOf(list())->horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    const int regularWidth =
        header->fontMetrics().horizontalAdvance(QString::fromStdString(heading));
    const int boldWidth = QFontMetrics(bold).horizontalAdvance(QString::fromStdString(heading));
    // Guards the premise: if the fonts measured alike, the two checks below would prove nothing.
    ASSERT_LT(regularWidth + 20, boldWidth) << "the text tells the weights apart";
    // A hint of at least the regular width but below the bold width means the header measured the
    // regular face.
    EXPECT_GE(header->sectionSizeHint(0), regularWidth);
    EXPECT_LT(header->sectionSizeHint(0), boldWidth);
}

TEST_F(ListboxTest, SelectingManyRowsFromCodeGivesOneChangeAfterReturning) {
    fill(500);
    // Flushes whatever fill posted, so the reset below starts from a quiet list.
    runPostedEvents();
    window->changes = 0;
    // Clearing first makes every setSelected below a real change.
    list().setListIndex(-1);
    for (int i = 0; i < list().ListCount(); ++i) {
        list().setSelected(i, true);
    }
    EXPECT_EQ(window->changes, 0) << "nothing is delivered while the command runs";
    EXPECT_EQ(list().SelCount(), 500);
    // 500 calls, one Change, delivered only after the events run.
    EXPECT_EQ(changesAfterLoop(), 1);
}

TEST_F(ListboxTest, SelectionChangesOfEveryKindAreDeliveredOncePerBatch) {
    struct Case {
        const char* name;
        std::function<void(Listbox&, QTableView&)> change;
        int selectedAfter;
    };
    // Each case starts from rows 0 and 2 selected. The last three cases change the selection
    // through the view itself or by emptying the list, and they must still batch into one
    // delivery.
    const Case cases[] = {
        {"ListIndex -1 clears the selection", [](Listbox& l, QTableView&) { l.setListIndex(-1); },
         0},
        {"ListIndex selects one row alone", [](Listbox& l, QTableView&) { l.setListIndex(3); }, 1},
        {"user-like selection of a range",
         [](Listbox&, QTableView& v) {
             // Rows 1 to 4 across all three columns, which ClearAndSelect turns into 4 selected
             // rows.
             QItemSelection range(v.model()->index(1, 0), v.model()->index(4, 2));
             v.selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
         },
         4},
        {"user-like click on one row",
         [](Listbox&, QTableView& v) { v.setCurrentIndex(v.model()->index(7, 0)); }, 1},
        {"emptying a list with a selection", [](Listbox& l, QTableView&) { l.DeleteAllRows(); }, 0},
    };
    // Fetched once, since the cases reuse the same list and view after DeleteAllRows.
    QTableView* view = tableOf(list());
    for (const auto& c : cases) {
        list().DeleteAllRows();
        fill(10);
        list().setSelected(0, true);
        list().setSelected(2, true);
        // Delivers the setup's own Change before zeroing, so it is not counted for the case.
        runPostedEvents();
        window->changes = 0;
        c.change(list(), *view);
        // Even a change made on the view's selection model is not delivered synchronously.
        EXPECT_EQ(window->changes, 0) << c.name;
        EXPECT_EQ(changesAfterLoop(), 1) << c.name;
        EXPECT_EQ(list().SelCount(), c.selectedAfter) << c.name;
    }
}

// Rows selected from code one call at a time reach the view together: its selection model
// compares its whole selection on every change, so a select-all row by row once took seconds
// on a large folder. What code reads back is exact at once.
TEST_F(ListboxTest, RowsSelectedFromCodeReachTheViewTogetherAndReadBackAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Listbox&)> change;
        std::vector<int> selectedAfter;
        int changes;
    };
    // Every case starts with row 5 selected as the baseline. The expected rows are read back
    // before any event runs. Trace for the removal case: rows 3 and 5 are selected, and removing
    // row 1 moves them to {2, 4}. Trace for the sort case: rows 0 and 5 are selected; sorting
    // descending by name puts GOPR1000 at 9 and GOPR1005 at 4.
    const Case cases[] = {
        {"every row, one by one",
         [](Listbox& l) {
             for (int row = 0; row < l.ListCount(); ++row) {
                 l.setSelected(row, true);
             }
         },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         1},
        {"the last call for a row decides",
         [](Listbox& l) {
             l.setSelected(1, true);
             l.setSelected(2, true);
             l.setSelected(5, false);
             l.setSelected(2, false);
             l.setSelected(2, true);
             l.setSelected(8, true);
             l.setSelected(8, false);
         },
         {1, 2},
         1},
        {"ListIndex -1 forgets rows selected before it",
         [](Listbox& l) {
             l.setSelected(1, true);
             l.setListIndex(-1);
             l.setSelected(3, true);
         },
         {3},
         1},
        {"ListIndex forgets them as well",
         [](Listbox& l) {
             l.setSelected(1, true);
             l.setListIndex(7);
         },
         {7},
         1},
        {"a removal sees rows selected just before it",
         [](Listbox& l) {
             l.setSelected(3, true);
             l.RemoveRow(1);
         },
         {2, 4},
         1},
        {"a sort sees them too",
         [](Listbox& l) {
             l.setSelected(0, true);
             l.Sort(0, -1);
         },
         {4, 9},
         1},
        {"rows already selected change nothing",
         [](Listbox& l) { l.setSelected(5, true); },
         {5},
         0},
    };
    QTableView* view = tableOf(list());
    for (const auto& c : cases) {
        list().DeleteAllRows();
        fill(10);
        list().setSelected(5, true);
        // Delivers the baseline's Change so that it is not counted for the case.
        changesAfterLoop();
        window->changes = 0;
        int modelChanges = 0;
        // Counts how often the view's selection model hears about the case; the limit below checks
        // that rows selected from code reach it in one go.
        const auto connection =
            QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged,
                             [&] { ++modelChanges; });

        c.change(list());
        // Read straight after the code, with no event run, to show read-back does not wait for the
        // view.
        std::vector<int> selected;
        for (int row = 0; row < list().ListCount(); ++row) {
            if (list().Selected(row)) {
                selected.push_back(row);
            }
        }
        EXPECT_EQ(selected, c.selectedAfter) << c.name;
        EXPECT_EQ(list().SelCount(), static_cast<int>(c.selectedAfter.size())) << c.name;
        // ListIndex is the first selected row, or -1 with none.
        EXPECT_EQ(list().ListIndex(), c.selectedAfter.empty() ? -1 : c.selectedAfter.front())
            << c.name;
        EXPECT_EQ(window->changes, 0) << c.name << ": nothing is delivered while code runs";
        if (c.changes > 0) {
            EXPECT_EQ(changesAfterLoop(), c.changes) << c.name;
        } else {
            // No Change is expected, so waiting for one would only spend the two-second timeout;
            // run the events and check that nothing arrived.
            runPostedEvents();
            EXPECT_EQ(window->changes, 0) << c.name;
        }
        // Clearing and selecting may each tell the view; the rows from code come together.
        EXPECT_LE(modelChanges, 2) << c.name;
        // The lambda captures modelChanges, a local that ends with this iteration; disconnecting
        // keeps later selection signals from reaching it.
        QObject::disconnect(connection);
    }
}

// A window closed and let go right after code selected rows: the selection still waiting for
// the view goes with the list, and nothing is delivered to it afterwards. A call queued for the
// freed list once ran on it anyway (a use after free that only a sanitizer run would see).
TEST_F(ListboxTest, RowsSelectedJustBeforeTheWindowEndsGoWithIt) {
    fill(5);
    // Flushes fill's deliveries so that only what follows could be queued.
    runPostedEvents();
    int changes = 0;
    // A counter local to the test, because window->changes goes with the window.
    list().Change.bind([&changes](Listbox&) { ++changes; });
    list().setSelected(1, true);
    list().setSelected(2, true);
    // Lets the test confirm that the fixture held the last reference, so the reset really frees
    // the list.
    std::weak_ptr<ListWindow> ended = window;
    window->Close();
    window.reset();
    ASSERT_TRUE(ended.expired()) << "the list is gone";
    // Queued calls, as the event loop delivers them to any object of the thread.
    EventCounter delivered(QCoreApplication::instance(), QEvent::MetaCall);
    runPostedEvents();
    // No queued call may run once its list is freed, whether or not it would reach the handler.
    EXPECT_EQ(delivered.count, 0) << "a queued call outlived its list";
    EXPECT_EQ(changes, 0);
}

// A window that holds a hidden list the way the main window holds its two stores, between a
// field and a button in the tab order.
class StoreWindow : public Window {
public:
    // Field, store and button take tab indexes 0, 1 and 2; the store starts hidden, and the
    // horizontal scroll bar is turned off with auto-hide off, which the shown view reflects.
    Listbox& store() const { return ControlAs<Listbox>("store"); }
    int changes = 0;

protected:
    void Layout() override {
        SetProperties(*this, buildDescription([](DescriptionWriter& d) {
            windowRecords(d, 400, 300, "Store");
        }));
    }
    void CreateControls() override {
        auto& field = AddControl("field", std::make_unique<TextField>());
        SetProperties(field, buildDescription([](DescriptionWriter& d) {
                          placeRecords(d, 10, 10, 100, 20);
                          d.integer("TabIndex", 0);
                      }));
        AddControl("store", std::make_unique<Listbox>());
        SetProperties(store(), buildDescription([](DescriptionWriter& d) {
                          placeRecords(d, 10, 40, 300, 150);
                          d.integer("TabIndex", 1)
                              .boolean("Visible", false)
                              .integer("ColumnCount", 2)
                              .boolean("HasHeading", true)
                              .string("InitialValue", "Name\tSize")
                              .integer("SelectionType", 1)
                              .boolean("AutoHideScrollbars", false)
                              .boolean("ScrollBarHorizontal", false);
                      }));
        auto& button = AddControl("button", std::make_unique<PushButton>());
        SetProperties(button, buildDescription([](DescriptionWriter& d) {
                          placeRecords(d, 10, 200, 80, 20);
                          d.integer("TabIndex", 2).string("Caption", "Next");
                      }));
        // Counts the store's deliveries apart from the fixture's list.
        store().Change.bind([this](Listbox&) { ++changes; });
    }
};

// A hidden list is a store that most often never shows: it keeps rows, selection and events
// without a view (building the main window's two stores' views once cost its start-up more than
// its visible list), and the view made when it first shows has all the store was given.
TEST_F(ListboxTest, AHiddenListWorksWithoutAViewAndShowsAllOnceShown) {
    // A second window beside the fixture's; TearDown's closeAll ends it.
    auto storeWindow = DefaultInstance<StoreWindow>();
    Listbox& store = storeWindow->store();
    // The view may be the control's own widget or a child of it, so both are checked.
    const auto noView = [&] {
        return !qobject_cast<QAbstractItemView*>(widgetOf(store)) &&
               !widgetOf(store)->findChild<QAbstractItemView*>();
    };
    EXPECT_TRUE(noView()) << "hidden, no view";

    for (const char* name : {"b.JPG", "d.MP4", "a.JPG", "c.MP4"}) {
        store.AddRow({name, "1.5"});
    }
    store.setCell(2, 1, "2.5");
    // Rows 1 and 3 are d.MP4 and c.MP4; the first selected row, 1, becomes ListIndex.
    store.setSelected(1, true);
    store.setSelected(3, true);
    EXPECT_EQ(store.ListCount(), 4);
    EXPECT_EQ(store.Cell(2, 1), "2.5");
    EXPECT_EQ(store.SelCount(), 2);
    EXPECT_EQ(store.ListIndex(), 1);
    EXPECT_EQ(storeWindow->changes, 0) << "nothing is delivered while code runs";
    EXPECT_TRUE(awaitCondition([&] { return storeWindow->changes > 0; }));
    runPostedEvents();
    EXPECT_EQ(storeWindow->changes, 1) << "one Change for the batch";

    // Before this the rows are b, d, a, c, with 2.5 on a. The sort gives d, c, b, a, and removing
    // row 2 drops b, leaving d, c, a with the selection on rows 0 and 1.
    store.Sort(0, -1); // d, c, b, a: the selected rows d and c lead
    store.RemoveRow(2);
    EXPECT_TRUE(store.Selected(0));
    EXPECT_TRUE(store.Selected(1));
    EXPECT_FALSE(store.Selected(2));
    // Deselecting c leaves only d, which must bring a second Change.
    store.setSelected(1, false);
    EXPECT_TRUE(awaitCondition([&] { return storeWindow->changes > 1; }));
    EXPECT_EQ(store.SelCount(), 1);
    EXPECT_TRUE(noView()) << "still hidden, still no view";

    // Showing makes the view, possibly later, so the test waits for it to exist and be visible.
    store.setVisible(true);
    QTableView* view = nullptr;
    ASSERT_TRUE(awaitCondition([&] {
        view = tableOf(store);
        return view && view->isVisible();
    }));
    const QAbstractItemModel* rows = view->model();
    // The view must hold exactly what the hidden store was given: three rows, a.JPG last with its
    // rewritten size, and only d selected.
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->index(0, 0).data().toString(), "d.MP4");
    EXPECT_EQ(rows->index(2, 0).data().toString(), "a.JPG");
    EXPECT_EQ(rows->index(2, 1).data().toString(), "2.5");
    EXPECT_TRUE(view->selectionModel()->isRowSelected(0));
    EXPECT_FALSE(view->selectionModel()->isRowSelected(1));
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1);
    QHeaderView* headings = view->horizontalHeader();
    EXPECT_FALSE(headings->isHidden());
    EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), "Size");
    // The earlier Sort(0, -1) shows up as a descending indicator on column 0 even though no view
    // existed when it ran.
    EXPECT_TRUE(headings->isSortIndicatorShown());
    EXPECT_EQ(headings->sortIndicatorSection(), 0);
    EXPECT_EQ(headings->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The view sits at the list's origin with the 300×150 size from placeRecords.
    EXPECT_EQ(view->geometry(), QRect(0, 0, 300, 150)) << "the view fills the list";

    // The view's selection is the list's: the user's choice reaches the store and its handler.
    const int before = storeWindow->changes;
    // A selection made on the view reaches the list at once; the handler only hears of it after
    // events run.
    view->selectionModel()->select(rows->index(2, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(store.ListIndex(), 2);
    EXPECT_TRUE(awaitCondition([&] { return storeWindow->changes > before; }));
}

// The view, made after the window set its tab order, takes the list's place in it.
TEST_F(ListboxTest, AListShownLateKeepsItsPlaceInTheTabOrder) {
    auto storeWindow = DefaultInstance<StoreWindow>();
    // Shown after the window has set its tab order, so the view is created late.
    storeWindow->store().setVisible(true);
    QWidget* field = widgetOf(storeWindow->ControlAs<TextField>("field"));
    QWidget* button = widgetOf(storeWindow->ControlAs<PushButton>("button"));
    ASSERT_TRUE(awaitCondition([&] { return tableOf(storeWindow->store()) != nullptr; }));
    QWidget* list = tableOf(storeWindow->store());
    // Focus is only granted to an active window, so the key clicks below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(field->window()));
    field->setFocus();
    ASSERT_TRUE(awaitCondition([&] { return field->hasFocus(); }));
    struct Step {
        const char* name;
        Qt::Key key;
        QWidget* focused;
    };
    // The steps run in order, each pressing its key on whatever holds focus after the one before.
    const Step steps[] = {
        {"Tab from the field", Qt::Key_Tab, list},
        {"Tab from the list", Qt::Key_Tab, button},
        {"Shift+Tab from the button", Qt::Key_Backtab, list},
        {"Shift+Tab from the list", Qt::Key_Backtab, field},
    };
    for (const auto& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(QApplication::focusWidget(), step.focused) << step.name;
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

// ListIndex is the lowest selected row, not the one selected last: selecting 3 then 1 gives 1.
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

// LastIndex follows ListCount - 1, giving -1 on an empty list.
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

// The listing keeps a total over the rows' sizes and reads the rows again only when someone
// else changed them: every change to the rows must count, and nothing else.
TEST_F(ListboxTest, EveryChangeToTheRowsCountsOnce) {
    // Every case starts from three fresh rows. Writing the same text still counts as one change;
    // reading cells and selecting rows count none.
    const struct {
        const char* name;
        std::function<void(Listbox&)> action;
        std::uint64_t changes;
    } cases[] = {
        {"a row added",
         [](Listbox& l) {
             l.AddRow({"d", "4.0", ""});
         },
         1},
        {"a cell written", [](Listbox& l) { l.setCell(0, 1, "9.9"); }, 1},
        {"the same text written again", [](Listbox& l) { l.setCell(0, 1, l.Cell(0, 1)); }, 1},
        {"a row removed", [](Listbox& l) { l.RemoveRow(1); }, 1},
        {"the rows emptied", [](Listbox& l) { l.DeleteAllRows(); }, 1},
        {"sorted by code", [](Listbox& l) { l.Sort(0); }, 1},
        {"sorted by a click on a heading",
         [](Listbox& l) {
             // Clicks 10 pixels into column 1's heading at mid-height, which sorts by that column
             // as a click on a heading does.
             QHeaderView* header = tableOf(l)->horizontalHeader();
             QTest::mouseClick(
                 header->viewport(), Qt::LeftButton, {},
                 QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
         },
         1},
        {"cells and counts read",
         [](Listbox& l) {
             (void)l.Cell(0, 0);
             (void)l.ListCount();
             (void)l.LastIndex();
         },
         0},
        {"rows selected", [](Listbox& l) { l.setSelected(1, true); }, 0},
    };
    for (const auto& c : cases) {
        list().DeleteAllRows();
        fill(3);
        // Counts are compared as a difference, so the rebuilding done above does not matter.
        const std::uint64_t before = list().changeCount();
        c.action(list());
        EXPECT_EQ(list().changeCount() - before, c.changes) << c.name;
    }
}

TEST_F(ListboxTest, IndexesOutsideTheListRaiseOutOfBounds) {
    // Two rows, so valid rows are 0 and 1; each case goes one step outside on a row or a column.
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

// As text, 1,200.0 < 30.0 < 4.5. Parsed as numbers, the sizes are 1200, 30 and 4.5, so the
// ascending order by size is c, a, b.
TEST_F(ListboxTest, SortAsksCompareRowsWithRowsAsBeforeTheSort) {
    list().AddRow({"b", "1,200.0", ""});
    list().AddRow({"a", "30.0", ""});
    list().AddRow({"c", "4.5", ""});
    // Drops thousands separators before parsing: "1,200.0" becomes 1200.0.
    auto number = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
        return std::stod(text);
    };
    int asked = 0;
    // The handler reads cells by the row numbers it is given.
    list().CompareRows.bind([&](Listbox& l, int row1, int row2, int column, int& result) {
        ++asked;
        // Returning false leaves the comparison of other columns to the list's own text order.
        if (column != 1) {
            return false;
        }
        const double a = number(l.Cell(row1, 1));
        const double b = number(l.Cell(row2, 1));
        // -1, 0 or 1 as a three-way compare; returning true tells the list that the handler
        // decided.
        result = a < b ? -1 : (a > b ? 1 : 0);
        return true;
    });
    list().Sort(1);
    EXPECT_GT(asked, 0);
    EXPECT_EQ(list().Cell(0, 0), "c");
    EXPECT_EQ(list().Cell(1, 0), "a");
    EXPECT_EQ(list().Cell(2, 0), "b");

    // Descending by name, so c, b, a; the handler is asked, but declines column 0.
    list().Sort(0, -1);
    EXPECT_EQ(list().Cell(0, 0), "c") << "the handler left column 0 to the text";
    EXPECT_EQ(list().Cell(2, 0), "a");
}

TEST_F(ListboxTest, ClickingAHeadingSortsByItsColumnAndAgainReverses) {
    list().AddRow({"b", "", ""});
    list().AddRow({"c", "", ""});
    list().AddRow({"a", "", ""});
    QHeaderView* header = tableOf(list())->horizontalHeader();
    // 10 pixels into the first heading, at mid-height, so the click lands on the heading and not
    // on a row.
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
        EXPECT_EQ(list().SelCount(), 0) << c.name << ": a heading selects no rows";
    }
}

TEST_F(ListboxTest, SortKeepsTheSelectionWithoutAChange) {
    list().AddRow({"b", "", ""});
    list().AddRow({"a", "", ""});
    // Selects b, which the sort below moves to row 1.
    list().setSelected(0, true);
    changesAfterLoop();
    window->changes = 0;
    // The same row stays selected after it moves, so no Change is due.
    list().Sort(0);
    runPostedEvents();
    EXPECT_EQ(window->changes, 0);
    EXPECT_TRUE(list().Selected(1));
    EXPECT_EQ(list().Cell(1, 0), "b");
}

TEST_F(ListboxTest, CellBackgroundPaintTintsTheRowsItIsAskedFor) {
    fill(4);
    std::vector<std::pair<int, int>> painted;
    // Records every cell it is asked to paint, and fills the whole cell area with the tint on even
    // rows only; returning false lets the normal painting go on over it.
    list().CellBackgroundPaint.bind([&](Listbox&, Graphics& g, int row, int column) {
        painted.emplace_back(row, column);
        if (row % 2 == 0) {
            g.setForeColor(Color{0xF3F6FA});
            g.FillRect(0, 0, g.Width(), g.Height());
        }
        return false;
    });
    QTableView* view = tableOf(list());
    // Grabbing renders the viewport, which is what runs the handler.
    const QImage image = view->viewport()->grab().toImage();
    EXPECT_FALSE(painted.empty());
    const QRect row0 = view->visualRect(view->model()->index(0, 0));
    const QRect row1 = view->visualRect(view->model()->index(1, 0));
    // A point in the right part of the first column, away from text and grid lines.
    const QPoint in0(row0.left() + 200, row0.center().y());
    const QPoint in1(row1.left() + 200, row1.center().y());
    // Masking drops alpha, so only the red, green and blue bytes are compared with the tint.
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
    // In each case b has already reached the view while c and a are still pending, so every
    // operation acts on a mix of the two. Sorting gives a, b, c; removing row 0 leaves c, a.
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
        // Lets b reach the view before c and a are added behind it.
        runPostedEvents();
        list.AddRow({"c", "2.5", ""});
        list.AddRow({"a", "3.5", ""});
        EXPECT_EQ(list.ListCount(), 3) << c.name;
        EXPECT_EQ(list.LastIndex(), 2) << c.name;
        EXPECT_EQ(list.Cell(2, 1), "3.5") << c.name;
        // One past the last row throws even when some rows have not reached the view.
        EXPECT_THROW(list.Cell(3, 0), std::exception) << c.name;

        c.operation(list);
        std::vector<std::string> firstColumn;
        for (int row = 0; row < list.ListCount(); ++row) {
            firstColumn.push_back(list.Cell(row, 0));
        }
        EXPECT_EQ(firstColumn, c.firstColumn) << c.name;
        EXPECT_EQ(list.SelCount(), c.selected) << c.name;

        // After the operation, the view must end up with the same rows in the same order.
        EXPECT_TRUE(awaitCondition([&] { return rowsInView(list) == list.ListCount(); }))
            << c.name << ": the view catches up";
        const QAbstractItemModel* model = tableOf(list)->model();
        for (int row = 0; row < rowsInView(list); ++row) {
            EXPECT_EQ(model->index(row, 0).data().toString().toStdString(), firstColumn[row])
                << c.name << ", row " << row;
        }
    }
}

// What the next paint of the list's rows covers once one pixel of them is marked for
// repainting: the window repaints everything waiting to be painted in one pass (a pass it may
// hold back for a while), so a paint that covers more than the pixel shows what else was waiting.
QRegion paintedWithOnePixel(QAbstractItemView& view) {
    // Keeps only the first paint's region and returns false, so the viewport still paints
    // normally.
    class Recorder : public QObject {
    public:
        std::optional<QRegion> region;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !region) {
                region = static_cast<QPaintEvent*>(event)->region();
            }
            return false;
        }
    } recorder;
    view.viewport()->installEventFilter(&recorder);
    // The region returned is this one pixel plus anything else that was already waiting to be
    // painted.
    view.viewport()->update(QRect(0, 0, 1, 1));
    awaitCondition([&] { return recorder.region.has_value(); });
    view.viewport()->removeEventFilter(&recorder);
    // An empty region if no paint arrived before the wait gave up.
    return recorder.region.value_or(QRegion());
}

// Runs the events due, then repaints until nothing but the probing pixel is left to paint.
bool settle(QAbstractItemView& view) {
    // At most 20 rounds; success is a paint that covers nothing but the probe pixel, meaning no
    // earlier repaint is still pending.
    for (int attempt = 0; attempt < 20; ++attempt) {
        runPostedEvents();
        if (paintedWithOnePixel(view) == QRegion(0, 0, 1, 1)) {
            return true;
        }
    }
    return false;
}

// While a large folder is listed, rows arrive below the ones the list shows: repainting what it
// shows for each of them cost more than the rows themselves. Rows that land in sight are painted.
// Asked whether the shown rows were repainted, the test once counted paints, and a repaint the
// window had held back from before the rows came counted as theirs.
TEST_F(ListboxTest, RowsAppendedBelowTheShownOnesRepaintOnlyTheScrollBar) {
    struct Case {
        const char* name;
        int rowsBefore;
        bool shownRowsRepainted;
        bool scrollsBefore;
    };
    // 40 rows overflow the 341-pixel-high list, so three more land out of sight and only the
    // scroll bar grows; 2 rows leave room, so the new rows show.
    const Case cases[] = {
        {"list full, rows land below", 40, false, true},
        {"list with room, rows land in sight", 2, true, false},
    };
    QTableView* view = tableOf(list());
    QScrollBar* bar = view->verticalScrollBar();
    // Activating the window repaints the list: not in the middle of a case.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
    for (const auto& c : cases) {
        list().DeleteAllRows();
        fill(c.rowsBefore);
        ASSERT_TRUE(awaitCondition([&] { return rowsInView(list()) == c.rowsBefore; })) << c.name;
        // Clears repaints left from filling, so the paint measured below belongs only to the three
        // new rows.
        ASSERT_TRUE(settle(*view)) << c.name;

        // Taken before the new rows, so growth shows that the scroll bar took them in.
        const int maximum = bar->maximum();
        fill(3);
        ASSERT_TRUE(awaitCondition([&] { return rowsInView(list()) == c.rowsBefore + 3; }))
            << c.name;
        runPostedEvents();
        const QRegion painted = paintedWithOnePixel(*view);
        // The first new row's rectangle, which lies outside the viewport when the list is full.
        const QRect newRows = view->visualRect(view->model()->index(c.rowsBefore, 0));
        EXPECT_EQ(painted.intersects(newRows), c.shownRowsRepainted) << c.name;
        // When the rows land out of sight, the paint covers exactly the probe pixel and nothing
        // more.
        EXPECT_EQ(painted == QRegion(0, 0, 1, 1), !c.shownRowsRepainted) << c.name;
        if (!c.shownRowsRepainted) {
            EXPECT_GT(bar->maximum(), maximum) << c.name << ": the scroll bar shows the rows";
        }
    }
}

} // namespace
