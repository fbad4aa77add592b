/*
 * Layers changed while a run is open are queued, then settled at its end into one merged region
 * per widget and repainted synchronously; with no run open, a layer is settled at once and its
 * update posted.
 */
#include "painting/repaint_batch.h"

#include "painting/piece_layer.h"

namespace painting {

void RepaintBatch::open()
{
    ++depth_;
}

void RepaintBatch::close()
{
    // Lowered before painting, so a change made while the outermost run paints is posted, not
    // queued with no later end to paint it.
    --depth_;
    paintPending();
}

void RepaintBatch::paintPending()
{
    std::vector<QPointer<PieceLayer>> unsettled;
    unsettled.swap(unsettled_);
    for (const QPointer<PieceLayer> &layer : unsettled) {
        if (layer) {
            gather(*layer, layer->settle());
        }
    }
    // Taken out first: what a repaint might gather waits for the next end.
    std::vector<Pending> pending;
    pending.swap(pending_);
    for (Pending &entry : pending) {
        // Null once the widget is destroyed, which an earlier repaint in this loop may cause.
        if (!entry.widget) {
            continue;
        }
        entry.widget->repaint(entry.region);
    }
}

void RepaintBatch::settleLater(PieceLayer &layer)
{
    if (depth_ == 0) {
        const QRegion region = layer.settle();
        if (!region.isEmpty()) {
            layer.update(region);
        }
        return;
    }
    unsettled_.emplace_back(&layer);
}

void RepaintBatch::gather(QWidget &widget, const QRegion &region)
{
    if (region.isEmpty()) {
        return;
    }
    for (Pending &entry : pending_) {
        if (entry.widget == &widget) {
            entry.region += region;
            return;
        }
    }
    pending_.push_back({&widget, region});
}

} // namespace painting
