#include "frontend/repaint_batch.h"

#include "frontend/piece_layer.h"

namespace frontend {

void RepaintBatch::open()
{
    ++depth_;
}

void RepaintBatch::close()
{
    --depth_;
    paintPending();
}

void RepaintBatch::paintPending()
{
    // Taken out first: what a repaint might gather waits for the next end.
    std::vector<Pending> pending;
    pending.swap(pending_);
    for (Pending &entry : pending) {
        if (!entry.widget) {
            continue;
        }
        // The pieces' cells go straight to the screen where nothing else shows in them.
        if (auto *layer = dynamic_cast<PieceLayer *>(entry.widget.data());
            layer != nullptr && layer->showStraight(entry.region)) {
            continue;
        }
        entry.widget->repaint(entry.region);
    }
    if (!pending.empty() && onPainted) {
        onPainted();
    }
}

void RepaintBatch::repaint(QWidget &widget, const QRect &rect)
{
    if (depth_ == 0) {
        widget.update(rect);
        return;
    }
    for (Pending &entry : pending_) {
        if (entry.widget == &widget) {
            entry.region += rect;
            return;
        }
    }
    pending_.push_back({&widget, rect});
}

} // namespace frontend
