/*
 * Paints a container's shapes and pictures from a list of items, each with the rectangle it was
 * last shown at. Model changes reach pieceChanged, which updates the item and asks the repaint
 * batch for the affected areas. Pixels then get to the screen in one of two ways: paintEvent draws
 * through a QPainter, while showStraight has compose write them into the window's backing store
 * and flushes them. Both go from background to pieces in list order, so a change to what one draws
 * must be made in the other too.
 */
#include "frontend/piece_layer.h"

#include "frontend/group_box_widget.h"
#include "frontend/qt_conversions.h"
#include "frontend/repaint_batch.h"
#include "frontend/shape_drawing.h"
#include "toolkit/widgets.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace frontend {

using toolkit::Change;
using toolkit::WidgetKind;

namespace {

QRect shownRect(const toolkit::Widget &model)
{
    const toolkit::Rect &r = model.geometry();
    return {r.left, r.top, r.width, r.height};
}

} // namespace

// Decides which children get an item; a widget of another kind has no entry for pieceChanged to
// find.
bool PieceLayer::paints(const toolkit::Widget &widget)
{
    return widget.kind() == WidgetKind::Shape || widget.kind() == WidgetKind::Image;
}

PieceLayer::PieceLayer(toolkit::Widget &container, QWidget *qtContainer, RepaintBatch &repaints)
    : QWidget(qtContainer), groupBox_(dynamic_cast<GroupBoxWidget *>(qtContainer)),
      repaints_(repaints)
{
    // paintEvent fills each requested pixel with the background first, so Qt need not paint what
    // lies beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(qtContainer->rect());
    qtContainer->installEventFilter(this);
    for (toolkit::Widget *child : container.children()) {
        if (!paints(*child)) {
            continue;
        }
        // Taken before the push_back, the size is the position the item is about to get. Items are
        // never removed or reordered, so these positions stay valid.
        indexOf_.emplace(child, items_.size());
        Item item{child, shownRect(*child), {}};
        if (child->kind() == WidgetKind::Image) {
            item.picture = toQImage(static_cast<toolkit::Image &>(*child).picture());
        }
        items_.push_back(std::move(item));
    }
    // Puts the layer at the bottom of its siblings, so that the container's other widgets show
    // over the pieces.
    lower();
}

void PieceLayer::pieceChanged(toolkit::Widget &widget, Change change)
{
    // at() throws for a widget that has no item here.
    Item &item = items_[indexOf_.at(&widget)];
    switch (change) {
    case Change::Geometry:
        // The model already holds the new place, so the old one comes from the item. A 9-pixel
        // piece moved from left 9 to left 18 repaints columns 9 to 17, to erase it, and then 18 to
        // 26.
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
                // The source is the target moved into the picture's coordinates: for an image at
                // (20, 30), a target starting at (25, 30) reads from (5, 0).
                painter.drawImage(target, item.picture, target.translated(-item.shown.topLeft()));
            }
        }
        return;
    }
    // A circle's corners show what lies below.
    const auto &shape = static_cast<const toolkit::Shape &>(*item.model);
    // The shape is drawn whole; the painter's clip in a paint event keeps it inside the region.
    drawShape(painter, shape.shape(), item.shown.topLeft(), toQColor(shape.fillColor()));
}

bool PieceLayer::showStraight(const QRegion &requested)
{
    const QRegion region = requested.intersected(rect());
    if (region.isEmpty()) {
        // Nothing inside the layer needs showing, which counts as done.
        return true;
    }
    QWidget *top = window();
    QWindow *handle = top->windowHandle();
    QBackingStore *store = top->backingStore();
    // A window not on screen is repainted whole when it comes back; a scaled one
    // paints more pixels than the layer has.
    if (!isVisible() || !updatesEnabled() || handle == nullptr || !handle->isExposed() ||
        store == nullptr || store->window() != handle || handle->devicePixelRatio() != 1.0 ||
        !showsAlone(region)) {
        return false;
    }
    const QPoint origin = mapTo(top, QPoint(0, 0));
    const QRegion onWindow = region.translated(origin);
    // beginPaint must precede paintDevice and be matched by endPaint even if compose refuses; the
    // flush comes only after endPaint and only for composed pixels.
    store->beginPaint(onWindow);
    QPaintDevice *device = store->paintDevice();
    // The device type is tested before the cast, since a backing store need not paint into a
    // QImage.
    const bool composed = device != nullptr && device->devType() == QInternal::Image &&
                          compose(*static_cast<QImage *>(device), origin, region);
    store->endPaint();
    if (composed) {
        store->flush(onWindow, handle);
    }
    return composed;
}

bool PieceLayer::showsAlone(const QRegion &region) const
{
    // The bounding rectangle stands for the whole region, so a widget over a gap between its parts
    // also gives false. That costs only an ordinary repaint.
    QRect bounds = region.boundingRect();
    for (const QWidget *widget = this; !widget->isWindow(); widget = widget->parentWidget()) {
        // A native child window's pixels go to the screen on their own.
        if (widget->internalWinId() != 0) {
            return false;
        }
        const QWidget *parent = widget->parentWidget();
        // Moves the bounds into the parent's coordinates, in which the parent's rectangle and the
        // siblings' geometry are given: a layer at (8, 16) turns (9, 9) into (17, 25).
        bounds.translate(widget->pos());
        if (!parent->rect().contains(bounds)) {
            return false;
        }
        // Siblings later in the list lie above.
        const QObjectList &siblings = parent->children();
        for (auto i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
            if (!siblings[i]->isWidgetType()) {
                continue;
            }
            const auto *above = static_cast<const QWidget *>(siblings[i]);
            if (!above->isWindow() && above->isVisible() && above->geometry().intersects(bounds)) {
                return false;
            }
        }
    }
    return true;
}

bool PieceLayer::compose(QImage &target, QPoint origin, const QRegion &region)
{
    // The two formats hold an opaque pixel as the same 32-bit value, so the loops below can store
    // QRgb values directly.
    if ((target.format() != QImage::Format_RGB32 &&
         target.format() != QImage::Format_ARGB32_Premultiplied) ||
        !target.rect().contains(region.boundingRect().translated(origin))) {
        return false;
    }
    const QBrush &background = palette().brush(QPalette::Window);
    // The pixels are overwritten, not blended, which matches the painter only for a solid, opaque
    // background.
    if (background.style() != Qt::SolidPattern || background.color().alpha() != 255 ||
        (groupBox_ != nullptr && groupBox_->drawsInto(region))) {
        return false;
    }
    std::vector<PieceOver> &pieces = piecesOver_;
    pieces.clear();
    // This pass makes the remaining checks and gathers the pieces before a single pixel is
    // written, so a refusal midway leaves the target untouched.
    for (const Item &item : items_) {
        if (!region.intersects(item.shown)) {
            continue;
        }
        if (item.model->kind() == WidgetKind::Image) {
            if (item.picture.isNull()) {
                continue;
            }
            if (item.picture.format() != QImage::Format_RGB888) {
                return false;
            }
            // Unscaled from its top-left corner: no further than the picture reaches.
            const QRect covered =
                item.shown.intersected(QRect(item.shown.topLeft(), item.picture.size()));
            pieces.push_back({&item, covered, nullptr, 0});
            continue;
        }
        const auto &shape = static_cast<const toolkit::Shape &>(*item.model);
        const ShapeCoverage &coverage = ShapeCoverage::of(shape.shape());
        const QColor fill = toQColor(shape.fillColor());
        if (!coverage.isExact() || fill.alpha() != 255) {
            return false;
        }
        pieces.push_back({&item, item.shown, &coverage, fill.rgba()});
    }
    const QRgb backgroundPixel = background.color().rgba();
    for (const QRect &r : region) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            // The pointer is shifted so that row can be indexed by the layer's own x: with an
            // origin of 8, row[9] is pixel 17 of the target.
            auto *row = reinterpret_cast<QRgb *>(target.scanLine(y + origin.y())) + origin.x();
            // QRect's right() is the last column inside the rectangle, while std::fill stops
            // before its end, hence the + 1.
            std::fill(row + r.left(), row + r.right() + 1, backgroundPixel);
            for (const PieceOver &piece : pieces) {
                const QRect &c = piece.covered;
                if (y < c.top() || y > c.bottom()) {
                    continue;
                }
                // When the piece and the rectangle share no column, left exceeds right and the
                // loops below do nothing.
                const int left = std::max(r.left(), c.left());
                const int right = std::min(r.right(), c.right());
                if (piece.coverage == nullptr) {
                    const uchar *source = piece.item->picture.constScanLine(y - c.top());
                    for (int x = left; x <= right; ++x) {
                        // RGB888 takes three bytes a pixel: for a picture starting at column 10,
                        // column 12 reads bytes 6 to 8.
                        const uchar *rgb = source + 3 * (x - c.left());
                        row[x] = qRgb(rgb[0], rgb[1], rgb[2]);
                    }
                    continue;
                }
                for (int x = left; x <= right; ++x) {
                    switch (piece.coverage->at(x - c.left(), y - c.top())) {
                    case ShapeCoverage::Pixel::Outline:
                        row[x] = qRgb(0, 0, 0);
                        break;
                    case ShapeCoverage::Pixel::Fill:
                        row[x] = piece.fill;
                        break;
                    // Keeps the background or an earlier piece, as around a circle.
                    case ShapeCoverage::Pixel::Untouched:
                        break;
                    }
                }
            }
        }
    }
    return true;
}

bool PieceLayer::eventFilter(QObject *watched, QEvent *event)
{
    // The layer covers its container whatever size it takes.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    // The event is only observed; returning true would keep the resize from the container itself.
    return false;
}

} // namespace frontend
