#pragma once

#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <vector>

namespace painting {

class PieceLayer;

// What the pieces' changes leave to repaint while the due timers run, gathered and
// painted when the run ends: one synchronous paint and flush per wake-up, where a
// posted repaint would wake the event loop a second time to do it. Outside a run (the
// player's input, say) a repaint is posted as usual.
class RepaintBatch
{
public:
    void open();
    // Paints what has been gathered. Runs nest (a message box opened in a run lets
    // the timers run inside it); each end paints what is gathered so far.
    void close();
    // Paints what has been gathered now: before a message box keeps the run waiting.
    void paintPending();

    // The layer's changes are weighed as the run ends, when every piece has made its
    // step; outside a run, at once.
    void settleLater(PieceLayer &layer);

private:
    void gather(QWidget &widget, const QRegion &region);

    struct Pending
    {
        QPointer<QWidget> widget;
        QRegion region;
    };

    int depth_ = 0;
    std::vector<QPointer<PieceLayer>> unsettled_;
    std::vector<Pending> pending_;
};

} // namespace painting
