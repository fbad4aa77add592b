#include "painting/piece_layer.h"

#include "painting/group_box_widget.h"
#include "painting/qt_conversions.h"
#include "painting/repaint_batch.h"
#include "toolkit/widgets.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>

namespace frontend {

using toolkit::Change;
using toolkit::WidgetKind;

namespace {

QRect shownRect(const toolkit::Widget &model)
{
    const toolkit::Rect &r = model.geometry();
    return {r.left, r.top, r.width, r.height};
}

// A piece as the painter draws it: a 1-pixel black outline over its fill, in the
// 9 × 9 cell from `topLeft`.
void drawShape(QPainter &painter, toolkit::ShapeKind kind, QPoint topLeft, const QColor &fill)
{
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(fill);
    const QRect outline(topLeft, QSize(toolkit::Shape::size - 1, toolkit::Shape::size - 1));
    if (kind == toolkit::ShapeKind::Circle) {
        painter.drawEllipse(outline);
    } else {
        painter.drawRect(outline);
    }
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
    setGeometry(qtContainer->rect());
    qtContainer->installEventFilter(this);
    for (toolkit::Widget *child : container.children()) {
        if (!paints(*child)) {
            continue;
        }
        indexOf_.emplace(child, items_.size());
        Item item{child, shownRect(*child), {}};
        if (child->kind() == WidgetKind::Image) {
            item.picture = toQImage(static_cast<toolkit::Image &>(*child).picture());
        }
        items_.push_back(std::move(item));
    }
    lower();
}

void PieceLayer::pieceChanged(toolkit::Widget &widget, Change change)
{
    Item &item = items_[indexOf_.at(&widget)];
    switch (change) {
    case Change::Geometry:
        repaints_.repaint(*this, item.shown);
        item.shown = shownRect(widget);
        repaints_.repaint(*this, item.shown);
        break;
    case Change::Picture:
        item.picture = toQImage(static_cast<toolkit::Image &>(widget).picture());
        repaints_.repaint(*this, item.shown);
        break;
    case Change::Color:
        repaints_.repaint(*this, item.shown);
        break;
    default:
        break;
    }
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
        if (region.intersects(item.shown)) {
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
        for (const QRect &r : region) {
            const QRect target = r.intersected(item.shown);
            if (!target.isEmpty()) {
                painter.drawImage(target, item.picture, target.translated(-item.shown.topLeft()));
            }
        }
        return;
    }
    // A circle's corners show what lies below.
    const auto &shape = static_cast<const toolkit::Shape &>(*item.model);
    drawShape(painter, shape.shape(), item.shown.topLeft(), toQColor(shape.fillColor()));
}

bool PieceLayer::eventFilter(QObject *watched, QEvent *event)
{
    // The layer covers its container whatever size it takes.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return false;
}

} // namespace frontend
