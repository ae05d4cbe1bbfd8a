#pragma once

// The insides of Listbox, shared by its source files; not part of the platform's interface.
#include "platform/ui/Listbox.h"

#include "platform/ui/OutOfBoundsException.h"
#include "platform/ui/UiSupportPrivate.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

#include <string>
#include <vector>

// About the screen's refresh rate: rows added faster than this reach the view together.
inline constexpr int kListFrameMilliseconds = 16;

// The list's view. Rows appended below the rows it shows change nothing it shows but the scroll
// bar, yet its layout would repaint all it shows: while a folder is listed, that is every frame.
class ListView : public QTreeWidget {
public:
    void appendRows(const QList<QTreeWidgetItem*>& rows);
    void doItemsLayout() override;

private:
    bool m_quietLayout = false;
};

// Every row in the list's order, so that a cell is found without asking the view: the list summary
// rereads every row's size after each new row. Rows from `shown` on are not in the view yet: they
// reach it at most once a frame. The view lays out all its rows again after every insertion, so a
// list filled row by row while the event loop runs in between (the listing parse waits for a
// header request per row) would cost time in the square of its length. Whatever needs the rows in
// the view (selection, sorting, removal, painting) brings them in first; cells do not need to.
struct ListboxPrivate : QObject {
    Listbox* q = nullptr;
    ListView* view = nullptr;
    QObject context;
    std::vector<QTreeWidgetItem*> rows;
    std::size_t shown = 0;
    QTimer pendingTimer;
    QElapsedTimer sinceFlush;
    std::vector<std::string> headings;
    std::string initialValue;
    int columnCount = 1;
    bool hasHeading = false;
    int selectionType = 0;
    int gridHorizontal = 0;
    int gridVertical = 0;
    int lastIndex = -1;
    bool changePending = false;
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;

    ~ListboxPrivate() override { dropPending(); }

    void dropPending() {
        for (std::size_t i = shown; i < rows.size(); ++i) {
            delete rows[i];
        }
        rows.resize(std::min(shown, rows.size()));
    }
    void flush() {
        if (shown >= rows.size()) {
            return;
        }
        pendingTimer.stop();
        sinceFlush.restart();
        const QList<QTreeWidgetItem*> added(rows.begin() + static_cast<std::ptrdiff_t>(shown),
                                            rows.end());
        shown = rows.size();
        view->appendRows(added);
    }
    void scheduleFlush() {
        if (pendingTimer.isActive()) {
            return;
        }
        const qint64 since = sinceFlush.isValid() ? sinceFlush.elapsed() : kListFrameMilliseconds;
        pendingTimer.start(static_cast<int>(std::max<qint64>(0, kListFrameMilliseconds - since)));
    }
    // After the view reordered its rows.
    void takeOrderFromView() {
        for (std::size_t i = 0; i < shown; ++i) {
            rows[i] = view->topLevelItem(static_cast<int>(i));
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Before the view paints: it lays out what it was given first.
        if (event->type() == QEvent::Paint && view && watched == view->viewport()) {
            flush();
        }
        return false;
    }

    // A row in the view or waiting for it; only reading and writing cells may use this.
    QTreeWidgetItem* anyItem(int row, const char* what) const {
        if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
            throw OutOfBoundsException(std::string(what) + ": row " + std::to_string(row) +
                                       " does not exist");
        }
        return rows[static_cast<std::size_t>(row)];
    }
    QTreeWidgetItem* item(int row, const char* what) {
        flush();
        QTreeWidgetItem* found = row >= 0 ? view->topLevelItem(row) : nullptr;
        if (!found) {
            throw OutOfBoundsException(std::string(what) + ": row " + std::to_string(row) +
                                       " does not exist");
        }
        return found;
    }
    void applyHeadings() {
        QStringList labels;
        for (int c = 0; c < columnCount; ++c) {
            labels << (c < static_cast<int>(headings.size()) ? ui_support::toQt(headings[c])
                                                             : QString());
        }
        view->setHeaderLabels(labels);
        view->setHeaderHidden(!hasHeading);
    }
    int compare(int row1, int row2, int column);
};

// A row remembers its place when a sort starts, so that the comparison handler is given row
// numbers as the list stood before the sort.
class RowItem : public QTreeWidgetItem {
public:
    ListboxPrivate* owner = nullptr;
    int sortRow = 0;
    // The cells as the system wrote them. Reading them back costs no conversion: the list
    // summary rereads every row's size after each new row.
    std::vector<std::string> cells;

    void setCell(int column, const std::string& text) {
        if (column >= static_cast<int>(cells.size())) {
            cells.resize(static_cast<std::size_t>(column) + 1);
        }
        cells[static_cast<std::size_t>(column)] = text;
        setText(column, ui_support::toQt(text));
    }

    bool operator<(const QTreeWidgetItem& other) const override;
};

class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(ListboxPrivate* owner, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_owner(owner) {}
    void detach() { m_owner = nullptr; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // A cell's text, cut to its width and shaped once: the list repaints whole while rows are
    // added, and shaping every visible cell each time would cost more than the rest of the paint.
    const QStaticText& shapedText(const QStyleOptionViewItem& opt, int width) const;

    static constexpr qsizetype kShapedLimit = 4096;
    ListboxPrivate* m_owner = nullptr;
    mutable QHash<std::pair<int, QString>, QStaticText> m_shaped;
    mutable QFont m_shapedFont;
};
