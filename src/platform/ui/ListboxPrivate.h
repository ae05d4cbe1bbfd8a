#pragma once

// The insides of Listbox, shared by its source files; not part of the platform's interface.
#include "platform/ui/Listbox.h"

#include "platform/ui/OutOfBoundsException.h"
#include "platform/ui/UiSupportPrivate.h"
#include "platform/ui/ViewHostPrivate.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

// About the screen's refresh rate: rows added faster than this reach the view together.
inline constexpr int kListFrameMilliseconds = 16;

struct ListboxPrivate;

// The list's column headings. Qt sizes a heading for its text in bold, the weight of a
// highlighted heading; the list never highlights one, and measuring in bold would load a second
// font face before the window first shows.
class ListHeader : public QHeaderView {
public:
    explicit ListHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent) {}

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

// The list's view: a table whose rows all have one height, so that rows added at the end cost
// it the same whatever the list's length (a tree view lays out every row again). Rows appended
// below the rows it shows change nothing it shows but the scroll bar, yet its layout would
// repaint all it shows: while a folder is listed, that is every frame.
class ListView : public QTableView {
public:
    explicit ListView(QWidget* parent);
    // Runs `insert`, which tells the view of rows added at the end.
    void appendRows(const std::function<void()>& insert);
    void doItemsLayout() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitRowHeight();

    bool m_quietLayout = false;
};

// The rows as the view sees them: the list's rows up to `shown`. Rows from `shown` on are not in
// the view yet: they reach it at most once a frame, since a list filled row by row while the
// event loop runs in between (the listing parse waits for a header request per row) would
// otherwise lay out and repaint for every row. Their cells can be read and written at once;
// whatever needs the rows in the view (selection, sorting, removal, painting) brings them in
// first.
class ListModel : public QAbstractTableModel {
public:
    explicit ListModel(ListboxPrivate& owner)
        : m_owner(owner) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Every row in the list's order, each with its cells as the system wrote them (reading them
    // back costs no conversion); cells beyond the column count are kept but not shown.
    std::vector<std::vector<std::string>> rows;
    std::size_t shown = 0;

    void showPending();
    void removeShownRow(int row);
    void clear();
    void cellChanged(int row, int column);
    void setColumns(int count);
    void headingsChanged();
    // Puts the rows in a new order, given as the old row of each new place; the selection
    // follows its rows.
    void reorder(const std::vector<int>& oldRowOfPlace);

private:
    ListboxPrivate& m_owner;
};

// The rows, headings and selection live here, with or without a view: a hidden list serves as
// a store and may never show, and its table would cost the window's start-up for nothing. The
// view is made when the list is first shown, from the values given until then.
struct ListboxPrivate : QObject {
    Listbox* q = nullptr;
    ViewHost* host = nullptr;
    QPointer<ListView> view;
    ListModel model{*this};
    QItemSelectionModel selection{&model};
    QObject context;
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
    std::uint64_t changes = 0;
    bool changePending = false;
    // Rows selected or deselected from code and not yet handed to the selection model, in call
    // order. The model compares its whole selection on every change, so selecting thousands of
    // rows one call at a time would cost time in the square of their number; they reach it
    // together, as ranges, before anything looks at the selection.
    std::vector<std::pair<int, bool>> pendingSelection;
    bool selectionApplyQueued = false;
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    Qt::ScrollBarPolicy verticalBar = Qt::ScrollBarAsNeeded;
    Qt::ScrollBarPolicy horizontalBar = Qt::ScrollBarAsNeeded;

    void makeView();
    void applyScrollBars() {
        if (view) {
            view->setVerticalScrollBarPolicy(verticalBar);
            view->setHorizontalScrollBarPolicy(horizontalBar);
        }
    }

    void flush() {
        if (model.shown >= model.rows.size()) {
            return;
        }
        pendingTimer.stop();
        sinceFlush.restart();
        if (view) {
            view->appendRows([this] { model.showPending(); });
        } else {
            model.showPending();
        }
    }
    void scheduleFlush() {
        if (pendingTimer.isActive()) {
            return;
        }
        const qint64 since = sinceFlush.isValid() ? sinceFlush.elapsed() : kListFrameMilliseconds;
        pendingTimer.start(static_cast<int>(std::max<qint64>(0, kListFrameMilliseconds - since)));
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Before the view paints or the user acts on it: it takes what it was given first.
        if (!pendingSelection.empty()) {
            applySelection();
        }
        if (event->type() == QEvent::Paint && view && watched == view->viewport()) {
            flush();
        }
        return false;
    }
    void queueSelection(int row, bool selected);
    void applySelection();
    void dropSelection() { pendingSelection.clear(); }

    // A row in the view or waiting for it; only reading and writing cells may use this.
    std::vector<std::string>& anyRow(int row, const char* what) {
        if (row < 0 || static_cast<std::size_t>(row) >= model.rows.size()) {
            throw OutOfBoundsException(std::string(what) + ": row " + std::to_string(row) +
                                       " does not exist");
        }
        return model.rows[static_cast<std::size_t>(row)];
    }
    // A row of the view, which takes in the rows waiting for it first.
    QModelIndex shownRow(int row, const char* what) {
        flush();
        if (row < 0 || static_cast<std::size_t>(row) >= model.shown) {
            throw OutOfBoundsException(std::string(what) + ": row " + std::to_string(row) +
                                       " does not exist");
        }
        return model.index(row, 0);
    }
    int compare(int row1, int row2, int column);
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
