// The media list's sorting and row tint and the thumbnail area's frame, end to end: headings
// clicked on the real window's list, pixels read from offscreen grabs.
#include "SelectionFixture.h"

namespace {

const QColor kTint(0xF3, 0xF6, 0xFA);

// Weekdays and sizes chosen so that sorting by text and by value give different orders.
class MediaListDrawing : public SelectionFixture {
protected:
    std::shared_ptr<ostrel> openSizes() {
        serveFolder({
            {"GOPR0001.MP4", {}, 10'000'000, 1369000000},    // 10.0, Sun 19 May 2013
            {"GOPR0002.MP4", {}, 9'500'000, 1368000000},     // 9.5, Wed 8 May 2013
            {"GOPR0003.MP4", {}, 1'234'500'000, 1369100000}, // 1,234.5, Tue 21 May 2013
            {"GOPR0004.MP4", {}, 999'900'000, 1368200000},   // 999.9, Fri 10 May 2013
            {"GOPR0005.JPG", {}, 9'500'000, 1368300000},     // 9.5, Sat 11 May 2013
        });
        return openListed(5);
    }

    std::vector<std::string> column(int c) const {
        std::vector<std::string> all;
        const Listbox& list = m_window.lock()->Listbox1();
        for (int row = 0; row < list.ListCount(); ++row) {
            all.push_back(list.Cell(row, c));
        }
        return all;
    }

    // The background of each row as the screen shows it, read beside the size text.
    std::vector<QColor> rowBackgrounds() const {
        QTableView* list = view();
        const QImage shown = list->viewport()->grab().toImage();
        const QHeaderView* headings = list->horizontalHeader();
        const int x = headings->sectionViewportPosition(1) + headings->sectionSize(1) - 12;
        std::vector<QColor> colours;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            colours.push_back(
                shown.pixelColor(x, list->visualRect(list->model()->index(row, 1)).center().y()));
        }
        return colours;
    }

    std::string tintFault() const {
        const std::vector<QColor> colours = rowBackgrounds();
        std::string fault;
        for (std::size_t row = 0; row < colours.size(); ++row) {
            const bool tinted = colours[row] == kTint;
            if (tinted != (row % 2 == 0)) {
                fault += " row " + std::to_string(row) + " " + colours[row].name().toStdString();
            }
        }
        return fault;
    }
};

TEST_F(MediaListDrawing, AClickOnAHeadingSortsByThatColumn) {
    auto window = openSizes();
    EXPECT_EQ(tintFault(), "") << "as listed";
    struct Case {
        const char* name;
        int column;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // By value, ascending; the two rows of 9.5 are equal and keep their order.
        {"Size (MB)",
         1,
         {"GOPR0002.MP4", "GOPR0005.JPG", "GOPR0001.MP4", "GOPR0004.MP4", "GOPR0003.MP4"}},
        {"Size (MB) again, descending",
         1,
         {"GOPR0003.MP4", "GOPR0004.MP4", "GOPR0001.MP4", "GOPR0002.MP4", "GOPR0005.JPG"}},
        {"File Name",
         0,
         {"GOPR0001.MP4", "GOPR0002.MP4", "GOPR0003.MP4", "GOPR0004.MP4", "GOPR0005.JPG"}},
        // By the text, which starts with the weekday: Fri, Sat, Sun, Tue, Wed.
        {"Date Created",
         2,
         {"GOPR0004.MP4", "GOPR0005.JPG", "GOPR0001.MP4", "GOPR0003.MP4", "GOPR0002.MP4"}},
    };
    for (const auto& c : cases) {
        clickHeading(c.column);
        EXPECT_EQ(names(), c.names) << c.name;
        EXPECT_EQ(tintFault(), "") << c.name << ": the tint follows the position";
    }
}

TEST_F(MediaListDrawing, SizesCompareByValueAndEqualSizesAsEqual) {
    auto window = openSizes();
    Listbox& list = window->Listbox1();
    struct Case {
        const char* name;
        int row1, row2;
        int result;
    };
    const Case cases[] = {
        {"9.5 before 10.0", 1, 0, -1},
        {"999.9 before 1,234.5", 3, 2, -1},
        {"1,234.5 after 999.9", 2, 3, 1},
        {"9.5 equals 9.5", 1, 4, 0},
    };
    for (const auto& c : cases) {
        int result = 99;
        EXPECT_TRUE(window->Listbox1_CompareRows(list, c.row1, c.row2, 1, result)) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
    int untouched = 99;
    EXPECT_FALSE(window->Listbox1_CompareRows(list, 0, 1, 0, untouched));
    EXPECT_FALSE(window->Listbox1_CompareRows(list, 0, 1, 2, untouched));
    EXPECT_EQ(untouched, 99) << "other columns are left to the list";
}

TEST_F(MediaListDrawing, TheThumbnailAreaHasItsFourFrameLines) {
    serveFolder({});
    auto window = openListed(0);
    const QImage shown = area();
    ASSERT_EQ(shown.size(), QSize(320, 240));
    // Lines at x = 1 and y = 1 and on the last column and row; the top and bottom lines run to
    // the right edge, the right line from y = 2 down.
    struct Case {
        const char* name;
        int x, y;
        bool line;
    };
    const Case cases[] = {
        {"top line's start", 1, 1, true},
        {"top line at the right edge", 319, 1, true},
        {"left line", 1, 120, true},
        {"left line's foot", 1, 239, true},
        {"right line's top", 319, 2, true},
        {"right line", 319, 120, true},
        {"bottom line", 160, 239, true},
        {"bottom line at the right edge", 319, 239, true},
        {"outside the top line", 0, 0, false},
        {"left of the top line", 0, 1, false},
        {"left of the left line", 0, 120, false},
        {"above the top line", 160, 0, false},
        {"inside", 160, 120, false},
        {"inside the top line", 160, 2, false},
        {"inside the left line", 2, 120, false},
        {"inside the right line", 318, 120, false},
        {"inside the bottom line", 160, 238, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown.pixelColor(c.x, c.y) == Qt::black, c.line) << c.name;
    }
}

} // namespace
