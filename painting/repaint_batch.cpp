#include "painting/repaint_batch.h"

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
        entry.widget->repaint(entry.region);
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
