/*
 * Implements Listbox over the state in ListboxPrivate: the row model, the selection model that the
 * list owns, the queued selection calls and the change counter. The view is created lazily by
 * makeView when the host widget reports being shown, so settings made earlier are only stored and
 * are applied at creation. Rows go into the model at once, while selection calls from code are
 * queued and applied in one batch by applySelection, which the selection readers run first.
 * Selection changes from the user or from code reach the Change event once per batch through
 * raiseChangeSoon.
 */
#include "platform/ui/Listbox.h"

#include "platform/core/HeldWaitGatePrivate.h"
#include "platform/ui/ListboxPrivate.h"
#include "platform/ui/RectControlPrivate.h"

#include <QHeaderView>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

using namespace ui_support;

namespace {
// CRLF is tried before the single characters, so a Windows line end gives one line break, not an
// extra empty line; the pattern is built once.
const QRegularExpression& lineBreaks() {
    static const QRegularExpression pattern(QStringLiteral("\r\n|\r|\n"));
    return pattern;
}
} // namespace

Listbox::Listbox()
    : RectControl(std::make_unique<RectControlPrivate>(new ViewHost))
    , d(std::make_unique<ListboxPrivate>()) {
    // q lets the private part reach back to the public list, for example to raise CompareRows and
    // to call Sort from a heading click.
    d->q = this;
    d->host = static_cast<ViewHost*>(widget());
    // The view is made on the first show only; the lambda captures the private part rather than
    // this, and the destructor clears it.
    d->host->shown = [data = d.get()] {
        if (!data->view) {
            data->makeView();
        }
    };
    d->pendingTimer.setSingleShot(true);
    // The context object is the receiver, so these connections end when it is destroyed; the timer
    // is single-shot, giving one flush each time it is started.
    QObject::connect(&d->pendingTimer, &QTimer::timeout, &d->context, [this] { d->flush(); });
    // Every selection change, from the user or from code, goes through raiseChangeSoon, which
    // folds them into one Change.
    QObject::connect(&d->selection, &QItemSelectionModel::selectionChanged, &d->context,
                     [this] { raiseChangeSoon(); });
}

// Creates the view and applies every stored setting to it: selection type, scroll bars, heading
// visibility and the sort indicator, then scrolls to the first selected row.
void ListboxPrivate::makeView() {
    view = new ListView(host);
    view->setModel(&model);
    // The view made a selection model of its own; the list's holds the selection.
    QItemSelectionModel* made = view->selectionModel();
    view->setSelectionModel(&selection);
    // The view does not delete a selection model that it has replaced, so the one it made is
    // deleted here.
    delete made;
    // The private part receives the events of both the viewport and the view itself.
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(selectionType == 0 ? QAbstractItemView::SingleSelection
                                              : QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(false);
    // The delegate paints every cell, including the grid lines and the CellBackgroundPaint
    // handler's background.
    view->setItemDelegate(new CellDelegate(this, view));
    applyScrollBars();
    QHeaderView* headings = view->horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Stretch);
    headings->setSectionsClickable(true);
    headings->setSectionsMovable(false);
    headings->setVisible(hasHeading);
    if (sortColumn >= 0) {
        headings->setSortIndicatorShown(true);
        headings->setSortIndicator(sortColumn, sortOrder);
    }
    // A click on the column already sorted ascending sorts it descending; any other click sorts
    // ascending. E.g. clicking column 2 three times gives ascending, descending, ascending.
    QObject::connect(headings, &QHeaderView::sectionClicked, &context, [this](int column) {
        const bool again = column == sortColumn;
        q->Sort(column, again && sortOrder == Qt::AscendingOrder ? -1 : 1);
    });
    host->adopt(view);
    view->show();
    // ListIndex applies queued selection calls first, so a row selected from code before the first
    // show is scrolled into sight.
    const int first = q->ListIndex();
    if (first >= 0) {
        view->scrollTo(model.index(first, 0));
    }
}

// Unhooks everything that points at the private part before it is destroyed: the host's shown
// callback, the delegate's owner, both event filters and the model.
Listbox::~Listbox() {
    if (widget()) {
        d->host->shown = nullptr;
    }
    if (d->view) {
        static_cast<CellDelegate*>(d->view->itemDelegate())->detach();
        d->view->viewport()->removeEventFilter(d.get());
        d->view->removeEventFilter(d.get());
        d->view->setModel(nullptr);
    }
}

int Listbox::ColumnCount() const {
    return d->columnCount;
}

// At least one column; setColumns updates columnCount itself and tells the view which columns were
// inserted or removed.
void Listbox::setColumnCount(int count) {
    d->model.setColumns(std::max(1, count));
}

bool Listbox::HasHeading() const {
    return d->hasHeading;
}

void Listbox::setHasHeading(bool hasHeading) {
    d->hasHeading = hasHeading;
    if (d->view) {
        d->view->horizontalHeader()->setVisible(hasHeading);
    }
}

// headings may be shorter than the column count; a column without a stored heading reads as empty.
std::string Listbox::Heading(int column) const {
    if (column < 0 || column >= d->columnCount) {
        throw OutOfBoundsException("heading of column " + std::to_string(column));
    }
    return column < static_cast<int>(d->headings.size()) ? d->headings[column] : std::string();
}

void Listbox::setHeading(int column, const std::string& heading) {
    if (column < 0 || column >= d->columnCount) {
        throw OutOfBoundsException("heading of column " + std::to_string(column));
    }
    if (column >= static_cast<int>(d->headings.size())) {
        // Grows headings up to this column, filling any columns in between with empty texts.
        d->headings.resize(static_cast<std::size_t>(column) + 1);
    }
    d->headings[static_cast<std::size_t>(column)] = heading;
    d->model.headingsChanged();
}

std::string Listbox::InitialValue() const {
    return d->initialValue;
}

// With HasHeading already set, the value replaces the headings, split at tabs, and the rows are
// left alone; otherwise it replaces all rows, one per line, with cells split at tabs. E.g.
// "a\tb\nc" gives the rows {a, b} and {c}. HasHeading must therefore be set before InitialValue
// for the value to become headings.
void Listbox::setInitialValue(const std::string& value) {
    d->initialValue = value;
    if (d->hasHeading) {
        d->headings.clear();
        if (!value.empty()) {
            for (const QString& heading : toQt(value).split(QLatin1Char('\t'))) {
                d->headings.push_back(fromQt(heading));
            }
        }
        d->model.headingsChanged();
        return;
    }
    DeleteAllRows();
    // An empty value leaves no rows, rather than the one empty row that split would give.
    if (value.empty()) {
        return;
    }
    for (const QString& line : toQt(value).split(lineBreaks())) {
        std::vector<std::string> cells;
        for (const QString& cell : line.split(QLatin1Char('\t'))) {
            cells.push_back(fromQt(cell));
        }
        AddRow(cells);
    }
}

int Listbox::SelectionType() const {
    return d->selectionType;
}

// Only stored when there is no view yet; makeView applies it later.
void Listbox::setSelectionType(int type) {
    d->selectionType = type;
    if (d->view) {
        d->view->setSelectionMode(type == 0 ? QAbstractItemView::SingleSelection
                                            : QAbstractItemView::ExtendedSelection);
    }
}

int Listbox::GridLinesHorizontal() const {
    return d->gridHorizontal;
}

// Only stored here; the delegate reads it on every paint.
void Listbox::setGridLinesHorizontal(int style) {
    d->gridHorizontal = style;
    Refresh(false);
}

int Listbox::GridLinesVertical() const {
    return d->gridVertical;
}

void Listbox::setGridLinesVertical(int style) {
    d->gridVertical = style;
    Refresh(false);
}

// Without a widget nothing is added. ListCount already counts the new row, so LastIndex becomes
// its index; changes counts every change to the rows, as changeCount reports.
void Listbox::AddRow(const std::vector<std::string>& cells) {
    if (!widget()) {
        return;
    }
    d->model.rows.push_back(cells);
    d->lastIndex = ListCount() - 1;
    ++d->changes;
    d->scheduleFlush();
}

void Listbox::AddRow(std::initializer_list<std::string> cells) {
    AddRow(std::vector<std::string>(cells));
}

void Listbox::RemoveRow(int row) {
    // Queued selection calls are applied first, since their row numbers would point at other rows
    // once this one is removed, and so isRowSelected sees them.
    d->applySelection();
    d->shownRow(row, "RemoveRow");
    // Removing a selected row changes the selection, so a Change is scheduled.
    if (d->selection.isRowSelected(row)) {
        raiseChangeSoon();
    }
    d->model.removeShownRow(row);
    ++d->changes;
    // LastIndex stays within the remaining rows; e.g. with 3 rows and LastIndex 2, removing any
    // row makes it 1.
    if (d->lastIndex >= ListCount()) {
        d->lastIndex = ListCount() - 1;
    }
}

void Listbox::DeleteAllRows() {
    if (!widget()) {
        return;
    }
    // Emptying the model resets the selection without a signal of its own.
    if (SelCount() > 0) {
        raiseChangeSoon();
    }
    // Stops a pending timer, since clear drops the rows it would have shown.
    d->pendingTimer.stop();
    d->model.clear();
    d->lastIndex = -1;
    ++d->changes;
}

int Listbox::ListCount() const {
    return widget() ? static_cast<int>(d->model.rows.size()) : 0;
}

int Listbox::LastIndex() const {
    return d->lastIndex;
}

// Any column at or past the row's stored cells reads as empty, even beyond ColumnCount.
std::string Listbox::Cell(int row, int column) const {
    if (column < 0) {
        throw OutOfBoundsException("Cell: column " + std::to_string(column) + " does not exist");
    }
    const auto& cells = d->anyRow(row, "Cell");
    return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)]
                                                   : std::string();
}

void Listbox::setCell(int row, int column, const std::string& text) {
    if (column < 0) {
        throw OutOfBoundsException("Cell: column " + std::to_string(column) + " does not exist");
    }
    auto& cells = d->anyRow(row, "Cell");
    // Writing past the stored cells pads the row with empty cells; cellChanged notifies the view
    // only for shown rows and columns.
    if (static_cast<std::size_t>(column) >= cells.size()) {
        cells.resize(static_cast<std::size_t>(column) + 1);
    }
    cells[static_cast<std::size_t>(column)] = text;
    d->model.cellChanged(row, column);
    ++d->changes;
}

bool Listbox::Selected(int row) const {
    d->shownRow(row, "Selected");
    d->applySelection();
    return d->selection.isRowSelected(row);
}

// In single selection, selecting goes through setListIndex, which replaces the selection at once;
// every other call is queued and applied in a batch.
void Listbox::setSelected(int row, bool selected) {
    d->shownRow(row, "Selected");
    if (selected && d->selectionType == 0) {
        setListIndex(row);
        return;
    }
    d->queueSelection(row, selected);
}

int Listbox::SelCount() const {
    if (!widget()) {
        return 0;
    }
    // Queued calls are applied first so that the count includes them.
    d->applySelection();
    return static_cast<int>(d->selection.selectedRows().size());
}

int Listbox::ListIndex() const {
    if (!widget()) {
        return -1;
    }
    d->applySelection();
    // The lowest selected row is searched for, whatever order selectedRows returns the rows in.
    int first = -1;
    for (const QModelIndex& index : d->selection.selectedRows()) {
        if (first < 0 || index.row() < first) {
            first = index.row();
        }
    }
    return first;
}

void Listbox::setListIndex(int index) {
    if (!widget()) {
        return;
    }
    d->dropSelection();
    if (index < 0) {
        d->selection.clearSelection();
        return;
    }
    const QModelIndex row = d->shownRow(index, "ListIndex");
    // ClearAndSelect with Rows leaves this whole row as the only selection; e.g. index 3 leaves
    // only row 3 selected.
    d->selection.select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (d->view) {
        d->view->scrollTo(row);
    }
}

// No widget, or a column out of range, does nothing.
void Listbox::Sort(int column, int direction) {
    if (!widget() || column < 0 || column >= d->columnCount) {
        return;
    }
    d->flush();
    // Queued selection calls are settled on the old row numbers, so the selection moves with its
    // rows.
    d->applySelection();
    d->sortColumn = column;
    d->sortOrder = direction >= 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    // The comparison handler is given row numbers as the list stood before the sort, and may
    // read their cells: the rows move only once the order is known.
    std::vector<int> order(d->model.rows.size());
    // order[place] names the old row for each place; e.g. rows [b, a, c] sorted ascending give
    // order [1, 0, 2].
    std::iota(order.begin(), order.end(), 0);
    const bool ascending = d->sortOrder == Qt::AscendingOrder;
    // stable_sort keeps equal rows in their old order; descending swaps the arguments instead of
    // reversing the result, so equal rows keep their order there too.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ascending ? d->compare(a, b, column) < 0 : d->compare(b, a, column) < 0;
    });
    d->model.reorder(order);
    ++d->changes;
    if (d->view) {
        QHeaderView* headings = d->view->horizontalHeader();
        headings->setSortIndicatorShown(true);
        headings->setSortIndicator(column, d->sortOrder);
    }
}

std::uint64_t Listbox::changeCount() const {
    return d->changes;
}

// Only one Change is in flight at a time; calls made before it runs are folded into it.
void Listbox::raiseChangeSoon() {
    if (d->changePending) {
        return;
    }
    d->changePending = true;
    held_wait::callSoon(&d->context, [this] {
        // Rows selected from code meanwhile belong to the same change.
        d->applySelection();
        d->changePending = false;
        // changePending is cleared before the event, so a selection made in the handler schedules
        // a new Change.
        deliver(window(), [this] { Change(*this); });
    });
}

void Listbox::setProperty(std::string_view name, const PropertyValue& value) {
    if (name == "ColumnCount") {
        setColumnCount(intValue(value));
    } else if (name == "HasHeading") {
        setHasHeading(boolValue(value));
    } else if (name == "InitialValue") {
        setInitialValue(stringValue(value));
    } else if (name == "SelectionType") {
        setSelectionType(intValue(value));
    } else if (name == "GridLinesHorizontal") {
        setGridLinesHorizontal(intValue(value));
    } else if (name == "GridLinesVertical") {
        setGridLinesVertical(intValue(value));
    } else if (name == "AutoHideScrollbars") {
        // AutoHideScrollbars affects only the vertical bar: false keeps it always on.
        d->verticalBar = boolValue(value) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
        d->applyScrollBars();
    } else if (name == "ScrollBarHorizontal") {
        // ScrollBarHorizontal true shows the horizontal bar as needed; false hides it.
        d->horizontalBar = boolValue(value) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        d->applyScrollBars();
    } else {
        RectControl::setProperty(name, value);
    }
}
