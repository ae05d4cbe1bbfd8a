#include "platform/ui/Listbox.h"

#include "platform/ui/GraphicsPrivate.h"
#include "platform/ui/OutOfBoundsException.h"
#include "platform/ui/UiSupport.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QMetaObject>
#include <QPainter>
#include <QRegularExpression>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

using namespace ui_support;

namespace {
// About the screen's refresh rate: rows added faster than this reach the view together.
constexpr int kFrameMilliseconds = 16;

const QRegularExpression& lineBreaks() {
    static const QRegularExpression pattern(QStringLiteral("\r\n|\r|\n"));
    return pattern;
}
} // namespace

// The list's view. Rows appended below the rows it shows change nothing it shows but the scroll
// bar, yet its layout would repaint all it shows: while a folder is listed, that is every frame.
class ListView : public QTreeWidget {
public:
    void appendRows(const QList<QTreeWidgetItem*>& rows) {
        // Earlier changes lay out and repaint as usual.
        executeDelayedItemsLayout();
        const bool belowSight =
            isVisible() && indexAt(QPoint(0, viewport()->height() - 1)).isValid();
        addTopLevelItems(rows);
        if (belowSight) {
            m_quietLayout = true;
            executeDelayedItemsLayout();
            m_quietLayout = false;
        }
    }
    void doItemsLayout() override {
        if (!m_quietLayout) {
            QTreeWidget::doItemsLayout();
            return;
        }
        // The headings stay as they are too.
        QWidget* const unchanged[] = {viewport(), header()->viewport()};
        bool wasDisabled[std::size(unchanged)] = {};
        for (std::size_t i = 0; i < std::size(unchanged); ++i) {
            wasDisabled[i] = unchanged[i]->testAttribute(Qt::WA_UpdatesDisabled);
            unchanged[i]->setAttribute(Qt::WA_UpdatesDisabled, true);
        }
        QTreeWidget::doItemsLayout();
        for (std::size_t i = 0; i < std::size(unchanged); ++i) {
            unchanged[i]->setAttribute(Qt::WA_UpdatesDisabled, wasDisabled[i]);
        }
    }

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
        const qint64 since = sinceFlush.isValid() ? sinceFlush.elapsed() : kFrameMilliseconds;
        pendingTimer.start(static_cast<int>(std::max<qint64>(0, kFrameMilliseconds - since)));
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
            labels << (c < static_cast<int>(headings.size()) ? toQt(headings[c]) : QString());
        }
        view->setHeaderLabels(labels);
        view->setHeaderHidden(!hasHeading);
    }
    int compare(int row1, int row2, int column);
};

namespace {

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
        setText(column, toQt(text));
    }

    bool operator<(const QTreeWidgetItem& other) const override {
        const auto* right = dynamic_cast<const RowItem*>(&other);
        if (!owner || !right) {
            return QTreeWidgetItem::operator<(other);
        }
        return owner->compare(sortRow, right->sortRow, treeWidget()->sortColumn()) < 0;
    }
};

class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(ListboxPrivate* owner, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_owner(owner) {}
    void detach() { m_owner = nullptr; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        PaintScope scope;
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const bool selected = opt.state & QStyle::State_Selected;
        const QPalette::ColorGroup group =
            (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        painter->fillRect(opt.rect, opt.palette.brush(group, QPalette::Base));
        bool handled = false;
        Listbox* list = m_owner ? m_owner->q : nullptr;
        if (list && list->CellBackgroundPaint.isBound()) {
            painter->save();
            painter->setClipRect(opt.rect);
            painter->translate(opt.rect.topLeft());
            ::Graphics g(GraphicsPrivate::onPainter(painter, opt.rect.size()));
            deliver(list->window(), [&] {
                handled = list->CellBackgroundPaint(*list, g, index.row(), index.column());
            });
            painter->restore();
        }
        if (selected && !handled) {
            painter->fillRect(opt.rect, opt.palette.brush(group, QPalette::Highlight));
        }
        painter->save();
        painter->setPen(opt.palette.color(group, selected && !handled ? QPalette::HighlightedText
                                                                      : QPalette::Text));
        const QRect textRect = opt.rect.adjusted(4, 0, -4, 0);
        const QStaticText& shaped = shapedText(opt, textRect.width());
        const qreal top = textRect.top() + (textRect.height() - opt.fontMetrics.height()) / 2.0;
        painter->drawStaticText(QPointF(textRect.left(), top), shaped);
        if (m_owner && (m_owner->gridHorizontal || m_owner->gridVertical)) {
            painter->setPen(opt.palette.color(group, QPalette::Mid));
            if (m_owner->gridHorizontal) {
                painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
            }
            if (m_owner->gridVertical) {
                painter->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
            }
        }
        painter->restore();
    }

private:
    // A cell's text, cut to its width and shaped once: the list repaints whole while rows are
    // added, and shaping every visible cell each time would cost more than the rest of the paint.
    const QStaticText& shapedText(const QStyleOptionViewItem& opt, int width) const {
        if (opt.font != m_shapedFont || m_shaped.size() > kShapedLimit) {
            m_shaped.clear();
            m_shapedFont = opt.font;
        }
        auto found = m_shaped.find({width, opt.text});
        if (found == m_shaped.end()) {
            QStaticText text(opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, width));
            text.setTextFormat(Qt::PlainText);
            text.setPerformanceHint(QStaticText::AggressiveCaching);
            text.prepare(QTransform(), opt.font);
            found = m_shaped.insert({width, opt.text}, text);
        }
        return *found;
    }

    static constexpr qsizetype kShapedLimit = 4096;
    ListboxPrivate* m_owner = nullptr;
    mutable QHash<std::pair<int, QString>, QStaticText> m_shaped;
    mutable QFont m_shapedFont;
};

} // namespace

int ListboxPrivate::compare(int row1, int row2, int column) {
    int result = 0;
    bool handled = false;
    if (q->CompareRows.isBound()) {
        deliver(q->window(), [&] { handled = q->CompareRows(*q, row1, row2, column, result); });
    }
    if (!handled) {
        QTreeWidgetItem* a = view->topLevelItem(row1);
        QTreeWidgetItem* b = view->topLevelItem(row2);
        result = (a && b) ? a->text(column).compare(b->text(column), Qt::CaseInsensitive) : 0;
    }
    return result;
}

Listbox::Listbox()
    : RectControl(new ListView)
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
