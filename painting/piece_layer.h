#pragma once

#include "toolkit/widget.h"
#include "toolkit/widgets.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace painting {

class GroupBoxWidget;
class RepaintBatch;

// Paints the shapes and pictures of one container (the board panel, say) in one
// widget that covers it, below the container's other children. A moved or recolored
// piece has no widget of its own to move: of the cells its pieces left or entered since
// they were last painted, the layer repaints those whose look changed. Where a snake's
// segments step up one cell each, only the cells at its ends look different. The layer
// draws the container's background and look itself, so nothing below it is repainted
// with it.
class PieceLayer final : public QWidget
{
public:
    // Paints the container's shape and image children; `repaints` gathers the
    // repaints of a timer run.
    PieceLayer(toolkit::Widget &container, QWidget *qtContainer, RepaintBatch &repaints);

    static bool paints(const toolkit::Widget &widget);
    // A real change of one of the pieces it paints; what it leaves to repaint is
    // weighed once the run of timers making it ends (see `settle`).
    void pieceChanged(toolkit::Widget &piece, toolkit::Change change);
    // What the pieces' changes since the last call leave to repaint: the cells they
    // left or entered whose stack of pieces now looks different.
    QRegion settle();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Everything of a piece that shows: two pieces of the same look at the same place
    // paint the same pixels.
    struct Look
    {
        QRect rect;
        toolkit::Color fill;     // shapes
        toolkit::ShapeKind kind; // shapes
        std::uint32_t picture;   // images: counts the pictures it was given
        bool operator==(const Look &) const = default;
    };
    struct Item
    {
        toolkit::Widget *model;
        Look shown;     // as last weighed: on screen, or on its way there
        Look now;       // as the model has it, which is what is painted
        QImage picture; // images only: the model's own pixels, shared
        std::uint32_t pictures = 0;
        bool changed = false;
    };

    Look lookOf(const Item &item) const;
    void paintItem(QPainter &painter, const Item &item, const QRegion &region) const;
    bool looksAlike(const QRect &cell);

    GroupBoxWidget *groupBox_; // null when the container is a window
    RepaintBatch &repaints_;
    std::vector<Item> items_; // in drawing order: later ones over earlier ones
    std::unordered_map<const toolkit::Widget *, std::uint32_t> indexOf_;
    std::vector<std::uint32_t> changed_;
    std::vector<std::uint64_t> cells_; // the cells `settle` weighs
    // Reused by each comparison of a cell.
    std::vector<std::uint32_t> before_;
    std::vector<std::uint32_t> after_;
};

} // namespace painting
