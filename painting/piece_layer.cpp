#include "painting/piece_layer.h"

#include "painting/group_box_widget.h"
#include "painting/qt_conversions.h"
#include "painting/repaint_batch.h"
#include "toolkit/widgets.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace painting {

using toolkit::Change;
using toolkit::WidgetKind;

namespace {

QRect shownRect(const toolkit::Widget &model)
{
    const toolkit::Rect &r = model.geometry();
    return {r.left, r.top, r.width, r.height};
}

// A piece as the painter draws it: a 1-pixel black outline over its fill, in the
// 9 × 9 cell from `topLeft`. A square is two fills, the same pixels as an outlined
// rectangle for a fraction of the raster engine's work.
void drawShape(QPainter &painter, toolkit::ShapeKind kind, QPoint topLeft, const QColor &fill)
{
    if (kind == toolkit::ShapeKind::Square) {
        const QRect cell(topLeft, QSize(toolkit::Shape::size, toolkit::Shape::size));
        painter.fillRect(cell, Qt::black);
        painter.fillRect(cell.adjusted(1, 1, -1, -1), fill);
        return;
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(fill);
    painter.drawEllipse(QRect(topLeft, QSize(toolkit::Shape::size - 1, toolkit::Shape::size - 1)));
}

} // namespace

bool PieceLayer::paints(const toolkit::Widget &widget)
{
    return widget.kind() == WidgetKind::Shape || widget.kind() == WidgetKind::Image;
}

PieceLayer::PieceLayer(toolkit::Widget &container, QWidget *qtContainer, RepaintBatch &repaints)
    : QWidget(qtContainer), groupBox_(dynamic_cast<GroupBoxWidget *>(qtContainer)),
      repaints_(repaints)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (toolkit::Widget *child : container.children()) {
        if (!paints(*child)) {
            continue;
        }
        indexOf_.emplace(child, static_cast<std::uint32_t>(items_.size()));
        Item item{child, {}, {}, {}};
        if (child->kind() == WidgetKind::Image) {
            item.picture = toQImage(static_cast<toolkit::Image &>(*child).picture());
        }
        item.now = item.shown = lookOf(item);
        items_.push_back(std::move(item));
    }
    before_.resize(items_.size());
    after_.resize(items_.size());
    setGeometry(qtContainer->rect());
    qtContainer->installEventFilter(this);
    lower();
}

PieceLayer::Look PieceLayer::lookOf(const Item &item) const
{
    Look look{shownRect(*item.model), {}, {}, item.pictures};
    if (item.model->kind() == WidgetKind::Shape) {
        const auto &shape = static_cast<const toolkit::Shape &>(*item.model);
        look.fill = shape.fillColor();
        look.kind = shape.shape();
    }
    return look;
}

void PieceLayer::pieceChanged(toolkit::Widget &widget, Change change)
{
    if (change != Change::Geometry && change != Change::Color && change != Change::Picture) {
        return;
    }
    const std::uint32_t i = indexOf_.at(&widget);
    Item &item = items_[i];
    if (change == Change::Picture) {
        item.picture = toQImage(static_cast<toolkit::Image &>(widget).picture());
        ++item.pictures;
    }
    item.now = lookOf(item);
    if (!item.changed) {
        item.changed = true;
        changed_.push_back(i);
        // The first change since the last weighing: the batch is to call `settle`.
        if (changed_.size() == 1) {
            repaints_.settleLater(*this);
        }
    }
}

namespace {

// A cell on the layer, which holds less than 65536 pixels each way, as one sortable
// number.
std::uint64_t cellKey(const QRect &cell)
{
    return std::uint64_t(cell.y()) << 48 | std::uint64_t(cell.x()) << 32 |
           std::uint64_t(cell.width()) << 16 | std::uint64_t(cell.height());
}

QRect cellOf(std::uint64_t key)
{
    return {int(key >> 32 & 0xffff), int(key >> 48), int(key >> 16 & 0xffff), int(key & 0xffff)};
}

// QRect's own are out of line, and these run for every piece near every changed cell.
// An empty piece may count as overlapping: it is then only weighed for nothing.
bool overlap(const QRect &a, const QRect &b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
           b.top() <= a.bottom();
}

QRect common(const QRect &a, const QRect &b)
{
    return QRect(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                 QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
}

} // namespace

QRegion PieceLayer::settle()
{
    cells_.clear();
    const QRect layer = rect();
    const auto addCell = [&](const QRect &cell) {
        const QRect visible = common(cell, layer);
        if (!visible.isEmpty()) {
            cells_.push_back(cellKey(visible));
        }
    };
    for (const std::uint32_t i : changed_) {
        const Item &item = items_[i];
        addCell(item.shown.rect);
        if (item.now.rect != item.shown.rect) {
            addCell(item.now.rect);
        }
    }
    // A cell one piece left is often the one the next entered.
    std::sort(cells_.begin(), cells_.end());
    cells_.erase(std::unique(cells_.begin(), cells_.end()), cells_.end());

    QRegion region;
    for (const std::uint64_t key : cells_) {
        const QRect cell = cellOf(key);
        if (!looksAlike(cell)) {
            region += cell;
        }
    }
    for (const std::uint32_t i : changed_) {
        Item &item = items_[i];
        item.shown = item.now;
        item.changed = false;
    }
    changed_.clear();
    return region;
}

// Whether the pieces over the cell, from the lowest up, look as they did when last
// weighed: then every pixel of it is as it was.
bool PieceLayer::looksAlike(const QRect &cell)
{
    // Both sized for every piece by the constructor. A step changes a few cells of a
    // board of a hundred pieces or so: going through all of them is as quick as an
    // index of where each lies (a few per cent of a step's instructions either way).
    std::uint32_t *before = before_.data();
    std::uint32_t *after = after_.data();
    std::size_t belowBefore = 0;
    std::size_t belowAfter = 0;
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
        const Item &item = items_[i];
        if (overlap(item.shown.rect, cell)) {
            before[belowBefore++] = i;
        }
        if (overlap(item.now.rect, cell)) {
            after[belowAfter++] = i;
        }
    }
    if (belowBefore != belowAfter) {
        return false;
    }
    for (std::size_t k = 0; k < belowBefore; ++k) {
        if (!(items_[before[k]].shown == items_[after[k]].now)) {
            return false;
        }
    }
    return true;
}

void PieceLayer::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRegion &region = event->region();
    // What the window's own background and the group box would have painted here.
    const QBrush &background = palette().brush(QPalette::Window);
    for (const QRect &r : region) {
        painter.fillRect(r, background);
    }
    if (groupBox_ != nullptr) {
        groupBox_->paintLook(painter, region);
    }
    for (const Item &item : items_) {
        if (region.intersects(item.now.rect)) {
            paintItem(painter, item, region);
        }
    }
}

void PieceLayer::paintItem(QPainter &painter, const Item &item, const QRegion &region) const
{
    if (item.model->kind() == WidgetKind::Image) {
        if (item.picture.isNull()) {
            return;
        }
        // Unscaled from the top-left corner, clipped to the image's rectangle.
        const QRect &shown = item.now.rect;
        for (const QRect &r : region) {
            const QRect target = r.intersected(shown);
            if (!target.isEmpty()) {
                painter.drawImage(target, item.picture, target.translated(-shown.topLeft()));
            }
        }
        return;
    }
    // A circle's corners show what lies below.
    drawShape(painter, item.now.kind, item.now.rect.topLeft(), toQColor(item.now.fill));
}

bool PieceLayer::eventFilter(QObject *watched, QEvent *event)
{
    // The layer covers its container whatever size it takes.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return false;
}

} // namespace painting
