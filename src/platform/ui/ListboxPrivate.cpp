#include "platform/ui/ListboxPrivate.h"

#include "platform/ui/GraphicsPrivate.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QMetaObject>
#include <QPainter>

#include <algorithm>
#include <iterator>

using namespace ui_support;

void ListView::appendRows(const QList<QTreeWidgetItem*>& rows) {
    // Earlier changes lay out and repaint as usual.
    executeDelayedItemsLayout();
    const bool belowSight = isVisible() && indexAt(QPoint(0, viewport()->height() - 1)).isValid();
    addTopLevelItems(rows);
    if (belowSight) {
        m_quietLayout = true;
        executeDelayedItemsLayout();
        m_quietLayout = false;
    }
}

void ListView::doItemsLayout() {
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

bool RowItem::operator<(const QTreeWidgetItem& other) const {
    const auto* right = dynamic_cast<const RowItem*>(&other);
    if (!owner || !right) {
        return QTreeWidgetItem::operator<(other);
    }
    return owner->compare(sortRow, right->sortRow, treeWidget()->sortColumn()) < 0;
}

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

void ListboxPrivate::queueSelection(int row, bool selected) {
    pendingSelection.emplace_back(row, selected);
    if (selectionApplyQueued) {
        return;
    }
    selectionApplyQueued = true;
    QMetaObject::invokeMethod(
        &context,
        [this] {
            selectionApplyQueued = false;
            applySelection();
        },
        Qt::QueuedConnection);
}

void ListboxPrivate::applySelection() {
    if (pendingSelection.empty()) {
        return;
    }
    // The last call for a row decides it; runs of neighbouring rows become one range each.
    std::vector<std::pair<int, bool>> wanted;
    wanted.swap(pendingSelection);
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
    QAbstractItemModel* model = view->model();
    const int lastColumn = std::max(0, model->columnCount() - 1);
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first;
        while (last + 1 < rows.size() && rows[last + 1].first == rows[last].first + 1 &&
               rows[last + 1].second == rows[first].second) {
            ++last;
        }
        QItemSelection& target = rows[first].second ? selecting : deselecting;
        target.append(QItemSelectionRange(model->index(rows[first].first, 0),
                                          model->index(rows[last].first, lastColumn)));
        first = last + 1;
    }
    if (!deselecting.isEmpty()) {
        view->selectionModel()->select(deselecting, QItemSelectionModel::Deselect);
    }
    if (!selecting.isEmpty()) {
        view->selectionModel()->select(selecting, QItemSelectionModel::Select);
    }
}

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

const QStaticText& CellDelegate::shapedText(const QStyleOptionViewItem& opt, int width) const {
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
