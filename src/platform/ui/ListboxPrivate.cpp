/*
 * Implements what stands behind a Listbox: a header and a table view that size themselves from the
 * style, a model that serves rows held for ListboxPrivate, the sort comparison, the batching of
 * selection calls, and the delegate that paints each cell. The model holds all rows in rows but
 * reports only the first shown of them; showPending announces the rest in one insertion, and
 * appendRows lets the view lay out rows that land below sight without repainting. Selection calls
 * from code collect in pendingSelection and are applied by applySelection, either soon from the
 * event loop or earlier when a reader needs them.
 */
#include "platform/ui/ListboxPrivate.h"

#include "platform/core/HeldWaitGatePrivate.h"
#include "platform/ui/GraphicsPrivate.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeaderV2>

#include <algorithm>
#include <iterator>

using namespace ui_support;

// Measures every heading with a sort arrow whenever indicators are shown, so a section keeps its
// size as the arrow moves between columns.
QSize ListHeader::sectionSizeFromContents(int logicalIndex) const {
    // Polishing first settles the style and font before measuring.
    ensurePolished();
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    option.section = logicalIndex;
    option.fontMetrics = fontMetrics();
    if (const QAbstractItemModel* headings = model()) {
        option.text = headings->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    }
    if (isSortIndicatorShown()) {
        option.sortIndicator = QStyleOptionHeader::SortDown;
    }
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}

ListView::ListView(QWidget* parent)
    : QTableView(parent) {
    setHorizontalHeader(new ListHeader(this));
    // There are no row headings; fitRowHeight sets the fixed row height, and a minimum of 1 lets
    // that height go below the default minimum.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    setShowGrid(false); // the cells draw the grid lines the list asks for
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the list for the window's next control, as it does from any list.
    setTabKeyNavigation(false);
    fitRowHeight();
}

void ListView::appendRows(const std::function<void()>& insert) {
    // Earlier changes lay out and repaint as usual.
    executeDelayedItemsLayout();
    // The view counts as full when the viewport's last pixel row shows an item; the new rows then
    // fall below sight and are laid out without repainting the viewport or headings.
    const bool belowSight = isVisible() && indexAt(QPoint(0, viewport()->height() - 1)).isValid();
    insert();
    if (belowSight) {
        // m_quietLayout makes doItemsLayout run with updates off; it is reset straight after so
        // that later layouts repaint.
        m_quietLayout = true;
        executeDelayedItemsLayout();
        m_quietLayout = false;
    }
}

void ListView::doItemsLayout() {
    if (!m_quietLayout) {
        QTableView::doItemsLayout();
        return;
    }
    // The headings stay as they are too.
    QWidget* const unchanged[] = {viewport(), horizontalHeader()->viewport()};
    bool wasDisabled[std::size(unchanged)] = {};
    for (std::size_t i = 0; i < std::size(unchanged); ++i) {
        wasDisabled[i] = unchanged[i]->testAttribute(Qt::WA_UpdatesDisabled);
        unchanged[i]->setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    QTableView::doItemsLayout();
    for (std::size_t i = 0; i < std::size(unchanged); ++i) {
        unchanged[i]->setAttribute(Qt::WA_UpdatesDisabled, wasDisabled[i]);
    }
}

void ListView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // A font or style change alters the one-line height, so the rows are refitted.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitRowHeight();
    }
}

// A row as high as the style makes a one-line item of the view's font.
void ListView::fitRowHeight() {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    // A sample with a tall capital and a descender, so the measured height covers both.
    option.text = QStringLiteral("Xg");
    const QSize size = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
    // At least the font's line height, for a style that reports less.
    verticalHeader()->setDefaultSectionSize(std::max(size.height(), fontMetrics().height()));
}

int ListModel::rowCount(const QModelIndex& parent) const {
    // Only rows already announced are reported; later rows wait in rows until showPending.
    return parent.isValid() ? 0 : static_cast<int>(shown);
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_owner.columnCount;
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    // The row lies within shown, so rows has it; a missing cell reads as empty.
    const auto& cells = rows[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    return column < cells.size() ? toQt(cells[column]) : QString();
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0) {
        return {};
    }
    const auto& headings = m_owner.headings;
    return static_cast<std::size_t>(section) < headings.size()
               ? toQt(headings[static_cast<std::size_t>(section)])
               : QString();
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

// Announces all rows past shown in one insertion, and does nothing when none are pending. E.g.
// with shown 5 and 8 rows, rows 5 to 7 are inserted.
void ListModel::showPending() {
    if (shown >= rows.size()) {
        return;
    }
    beginInsertRows({}, static_cast<int>(shown), static_cast<int>(rows.size()) - 1);
    shown = rows.size();
    endInsertRows();
}

// Expects a shown row; rows and shown both shrink by one.
void ListModel::removeShownRow(int row) {
    beginRemoveRows({}, row, row);
    rows.erase(rows.begin() + row);
    --shown;
    endRemoveRows();
}

// Drops shown and pending rows alike in one reset.
void ListModel::clear() {
    beginResetModel();
    rows.clear();
    shown = 0;
    endResetModel();
}

// Rows not yet shown and columns past the count need no notice; the view reads them when they
// appear.
void ListModel::cellChanged(int row, int column) {
    if (static_cast<std::size_t>(row) < shown && column < m_owner.columnCount) {
        const QModelIndex cell = index(row, column);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
}

// columnCount changes between the begin and end calls, so the view reads the new count when the
// change ends.
void ListModel::setColumns(int count) {
    const int old = m_owner.columnCount;
    if (count > old) {
        beginInsertColumns({}, old, count - 1);
        m_owner.columnCount = count;
        endInsertColumns();
    } else if (count < old) {
        beginRemoveColumns({}, count, old - 1);
        m_owner.columnCount = count;
        endRemoveColumns();
    }
}

void ListModel::headingsChanged() {
    // The whole heading range is announced; max keeps the last section from going below 0.
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, m_owner.columnCount - 1));
}

// oldRowOfPlace must name each row exactly once, with one entry per row; placeOfOldRow is its
// inverse and moves persistent indexes such as the selection. E.g. order [2, 0, 1] gives the
// inverse [1, 2, 0].
void ListModel::reorder(const std::vector<int>& oldRowOfPlace) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> placeOfOldRow(oldRowOfPlace.size());
    std::vector<std::vector<std::string>> reordered;
    reordered.reserve(rows.size());
    for (std::size_t place = 0; place < oldRowOfPlace.size(); ++place) {
        const auto old = static_cast<std::size_t>(oldRowOfPlace[place]);
        placeOfOldRow[old] = static_cast<int>(place);
        // The rows are moved, not copied.
        reordered.push_back(std::move(rows[old]));
    }
    rows = std::move(reordered);
    // Each persistent index keeps its column and takes its row's new place.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        after.push_back(
            this->index(placeOfOldRow[static_cast<std::size_t>(index.row())], index.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// A bound CompareRows handler decides first, given the rows' current numbers; when it returns
// false, the cells' texts compare case-insensitively, with a missing cell counting as empty. Sort
// uses only the sign.
int ListboxPrivate::compare(int row1, int row2, int column) {
    int result = 0;
    bool handled = false;
    if (q->CompareRows.isBound()) {
        deliver(q->window(), [&] { handled = q->CompareRows(*q, row1, row2, column, result); });
    }
    if (!handled) {
        const auto text = [&](int row) {
            const auto& cells = model.rows[static_cast<std::size_t>(row)];
            const auto c = static_cast<std::size_t>(column);
            return c < cells.size() ? toQt(cells[c]) : QString();
        };
        result = text(row1).compare(text(row2), Qt::CaseInsensitive);
    }
    return result;
}

// Every call is recorded, but only the first since the last apply schedules applySelection on the
// event loop, so a burst of calls makes one batch.
void ListboxPrivate::queueSelection(int row, bool selected) {
    pendingSelection.emplace_back(row, selected);
    if (selectionApplyQueued) {
        return;
    }
    selectionApplyQueued = true;
    held_wait::callSoon(&context, [this] {
        // The flag is cleared before applying, so calls made afterwards schedule a new apply.
        selectionApplyQueued = false;
        applySelection();
    });
}

void ListboxPrivate::applySelection() {
    if (pendingSelection.empty()) {
        return;
    }
    // The last call for a row decides it; runs of neighbouring rows become one range each.
    std::vector<std::pair<int, bool>> wanted;
    // Swapping empties pendingSelection first, leaving it ready for new calls.
    wanted.swap(pendingSelection);
    // stable_sort keeps the calls for one row in call order, so the merge below keeps the last.
    // E.g. (5, on), (3, on), (5, off) become (3, on), (5, off).
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<int, bool>> rows;
    for (const auto& entry : wanted) {
        if (!rows.empty() && rows.back().first == entry.first) {
            rows.back().second = entry.second;
        } else {
            rows.push_back(entry);
        }
    }
    QItemSelection selecting;
    QItemSelection deselecting;
    const int lastColumn = std::max(0, model.columnCount() - 1);
    // Each run of consecutive rows with the same wish becomes one range across all columns; e.g.
    // rows 3, 4 and 5 selected and row 7 deselected give one selection 3 to 5 and one deselection
    // 7.
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first;
        while (last + 1 < rows.size() && rows[last + 1].first == rows[last].first + 1 &&
               rows[last + 1].second == rows[first].second) {
            ++last;
        }
        QItemSelection& target = rows[first].second ? selecting : deselecting;
        target.append(QItemSelectionRange(model.index(rows[first].first, 0),
                                          model.index(rows[last].first, lastColumn)));
        first = last + 1;
    }
    // Each row is in only one of the two sets, so the two calls do not undo each other.
    if (!deselecting.isEmpty()) {
        selection.select(deselecting, QItemSelectionModel::Deselect);
    }
    if (!selecting.isEmpty()) {
        selection.select(selecting, QItemSelectionModel::Select);
    }
}

// Paints the base colour, lets a bound CellBackgroundPaint handler draw over it, then the
// highlight unless the handler drew it, then the elided text, and grid lines along the bottom and
// right edges.
void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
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
        // The painter is clipped and translated to the cell for the handler and restored
        // afterwards, so the handler cannot leave a clip or an offset behind; the Graphics lives
        // only for this call.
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
    // The highlighted text colour goes only over the default highlight; over a handler's
    // background the text uses the ordinary colour.
    painter->setPen(opt.palette.color(group, selected && !handled ? QPalette::HighlightedText
                                                                  : QPalette::Text));
    // 4 pixels of padding on each side of the text.
    const QRect textRect = opt.rect.adjusted(4, 0, -4, 0);
    const QStaticText& shaped = shapedText(opt, textRect.width());
    // The text is centred on the font's height; e.g. a 20 pixel cell and a 14 pixel font put its
    // top 3 pixels below the cell's top.
    const qreal top = textRect.top() + (textRect.height() - opt.fontMetrics.height()) / 2.0;
    painter->drawStaticText(QPointF(textRect.left(), top), shaped);
    // m_owner is null once detached, and then no grid lines are drawn.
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

const QStaticText& CellDelegate::shapedText(const QStyleOptionViewItem& opt, int width) const {
    // Shaped texts are cached by width and text for one font; a font change, or more than
    // kShapedLimit entries, empties the cache. Eliding depends on the width, hence the width in
    // the key.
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
    // The caller uses the returned reference at once, before a later call can change the cache.
    return *found;
}
