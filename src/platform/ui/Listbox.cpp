#include "platform/ui/Listbox.h"

#include "platform/ui/ListboxPrivate.h"
#include "platform/ui/RectControlPrivate.h"

#include <QHeaderView>
#include <QMetaObject>
#include <QRegularExpression>

using namespace ui_support;

namespace {
const QRegularExpression& lineBreaks() {
    static const QRegularExpression pattern(QStringLiteral("\r\n|\r|\n"));
    return pattern;
}
} // namespace

Listbox::Listbox()
    : RectControl(std::make_unique<RectControlPrivate>(new ListView))
    , d(std::make_unique<ListboxPrivate>()) {
    d->q = this;
    d->view = static_cast<ListView*>(widget());
    QTreeWidget* view = d->view;
    d->pendingTimer.setSingleShot(true);
    QObject::connect(&d->pendingTimer, &QTimer::timeout, &d->context, [this] { d->flush(); });
    view->viewport()->installEventFilter(d.get());
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(false);
    view->setItemDelegate(new CellDelegate(d.get(), view));
    view->header()->setSectionResizeMode(QHeaderView::Stretch);
    view->header()->setSectionsClickable(true);
    view->header()->setSectionsMovable(false);
    d->applyHeadings();
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, &d->context,
                     [this] { raiseChangeSoon(); });
    QObject::connect(view->header(), &QHeaderView::sectionClicked, &d->context, [this](int column) {
        const bool again = column == d->sortColumn;
        Sort(column, again && d->sortOrder == Qt::AscendingOrder ? -1 : 1);
    });
}

Listbox::~Listbox() {
    if (widget()) {
        static_cast<CellDelegate*>(d->view->itemDelegate())->detach();
        for (int row = 0; row < d->view->topLevelItemCount(); ++row) {
            static_cast<RowItem*>(d->view->topLevelItem(row))->owner = nullptr;
        }
        d->view->viewport()->removeEventFilter(d.get());
    }
}

int Listbox::ColumnCount() const {
    return d->columnCount;
}

void Listbox::setColumnCount(int count) {
    d->columnCount = std::max(1, count);
    if (widget()) {
        d->view->setColumnCount(d->columnCount);
        d->applyHeadings();
    }
}

bool Listbox::HasHeading() const {
    return d->hasHeading;
}

void Listbox::setHasHeading(bool hasHeading) {
    d->hasHeading = hasHeading;
    if (widget()) {
        d->applyHeadings();
    }
}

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
        d->headings.resize(static_cast<std::size_t>(column) + 1);
    }
    d->headings[static_cast<std::size_t>(column)] = heading;
    if (widget()) {
        d->applyHeadings();
    }
}

std::string Listbox::InitialValue() const {
    return d->initialValue;
}

void Listbox::setInitialValue(const std::string& value) {
    d->initialValue = value;
    if (d->hasHeading) {
        d->headings.clear();
        if (!value.empty()) {
            for (const QString& heading : toQt(value).split(QLatin1Char('\t'))) {
                d->headings.push_back(fromQt(heading));
            }
        }
        if (widget()) {
            d->applyHeadings();
        }
        return;
    }
    DeleteAllRows();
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

void Listbox::setSelectionType(int type) {
    d->selectionType = type;
    if (widget()) {
        d->view->setSelectionMode(type == 0 ? QAbstractItemView::SingleSelection
                                            : QAbstractItemView::ExtendedSelection);
    }
}

int Listbox::GridLinesHorizontal() const {
    return d->gridHorizontal;
}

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

void Listbox::AddRow(const std::vector<std::string>& cells) {
    if (!widget()) {
        return;
    }
    auto* item = new RowItem;
    item->owner = d.get();
    for (std::size_t c = 0; c < cells.size(); ++c) {
        item->setCell(static_cast<int>(c), cells[c]);
    }
    d->rows.push_back(item);
    d->lastIndex = ListCount() - 1;
    d->scheduleFlush();
}

void Listbox::AddRow(std::initializer_list<std::string> cells) {
    AddRow(std::vector<std::string>(cells));
}

void Listbox::RemoveRow(int row) {
    QTreeWidgetItem* item = d->item(row, "RemoveRow");
    if (item->isSelected()) {
        raiseChangeSoon();
    }
    delete d->view->takeTopLevelItem(row);
    d->rows.erase(d->rows.begin() + row);
    --d->shown;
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
    d->dropPending();
    d->pendingTimer.stop();
    d->rows.clear();
    d->shown = 0;
    d->view->clear();
    d->lastIndex = -1;
}

int Listbox::ListCount() const {
    return widget() ? static_cast<int>(d->rows.size()) : 0;
}

int Listbox::LastIndex() const {
    return d->lastIndex;
}

std::string Listbox::Cell(int row, int column) const {
    if (column < 0) {
        throw OutOfBoundsException("Cell: column " + std::to_string(column) + " does not exist");
    }
    const auto& cells = static_cast<const RowItem*>(d->anyItem(row, "Cell"))->cells;
    return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)]
                                                   : std::string();
}

void Listbox::setCell(int row, int column, const std::string& text) {
    if (column < 0) {
        throw OutOfBoundsException("Cell: column " + std::to_string(column) + " does not exist");
    }
    static_cast<RowItem*>(d->anyItem(row, "Cell"))->setCell(column, text);
}

bool Listbox::Selected(int row) const {
    return d->item(row, "Selected")->isSelected();
}

void Listbox::setSelected(int row, bool selected) {
    QTreeWidgetItem* item = d->item(row, "Selected");
    if (selected && d->selectionType == 0) {
        setListIndex(row);
        return;
    }
    item->setSelected(selected);
}

int Listbox::SelCount() const {
    return widget() ? static_cast<int>(d->view->selectionModel()->selectedRows().size()) : 0;
}

int Listbox::ListIndex() const {
    if (!widget()) {
        return -1;
    }
    int first = -1;
    for (const QModelIndex& index : d->view->selectionModel()->selectedRows()) {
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
    if (index < 0) {
        d->view->clearSelection();
        return;
    }
    QTreeWidgetItem* item = d->item(index, "ListIndex");
    d->view->selectionModel()->select(d->view->indexFromItem(item),
                                      QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
    d->view->scrollToItem(item);
}

void Listbox::Sort(int column, int direction) {
    if (!widget() || column < 0 || column >= d->columnCount) {
        return;
    }
    d->flush();
    d->sortColumn = column;
    d->sortOrder = direction >= 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    for (int row = 0; row < d->view->topLevelItemCount(); ++row) {
        static_cast<RowItem*>(d->view->topLevelItem(row))->sortRow = row;
    }
    d->view->sortItems(column, d->sortOrder);
    d->takeOrderFromView();
    d->view->header()->setSortIndicatorShown(true);
    d->view->header()->setSortIndicator(column, d->sortOrder);
}

void Listbox::raiseChangeSoon() {
    if (d->changePending) {
        return;
    }
    d->changePending = true;
    QMetaObject::invokeMethod(
        &d->context,
        [this] {
            d->changePending = false;
            deliver(window(), [this] { Change(*this); });
        },
        Qt::QueuedConnection);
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
    } else if (name == "AutoHideScrollbars" && widget()) {
        const auto policy = boolValue(value) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
        d->view->setVerticalScrollBarPolicy(policy);
    } else if (name == "ScrollBarHorizontal" && widget()) {
        d->view->setHorizontalScrollBarPolicy(boolValue(value) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    } else {
        RectControl::setProperty(name, value);
    }
}
