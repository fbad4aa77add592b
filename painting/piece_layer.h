#pragma once

#include "toolkit/widget.h"

#include <QImage>
#include <QWidget>

#include <unordered_map>
#include <vector>

namespace frontend {

class GroupBoxWidget;
class RepaintBatch;

// Paints the shapes and pictures of one container (the board panel, say) in one
// widget that covers it, below the container's other children. A moved or recolored
// piece repaints just its old and new 9 × 9 cells, with no widget of its own to move;
// the layer draws the container's background and look itself, so nothing below it is
// repainted with it.
class PieceLayer final : public QWidget
{
public:
    // Paints the container's shape and image children; `repaints` gathers the
    // repaints of a timer run.
    PieceLayer(toolkit::Widget &container, QWidget *qtContainer, RepaintBatch &repaints);

    static bool paints(const toolkit::Widget &widget);
    // A real change of one of the pieces it paints.
    void pieceChanged(toolkit::Widget &piece, toolkit::Change change);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Item
    {
        toolkit::Widget *model;
        QRect shown;
        QImage picture; // images only: the model's own pixels, shared
    };

    void paintItem(QPainter &painter, const Item &item, const QRegion &region) const;

    GroupBoxWidget *groupBox_; // null when the container is a window
    RepaintBatch &repaints_;
    std::vector<Item> items_; // in drawing order: later ones over earlier ones
    std::unordered_map<const toolkit::Widget *, std::size_t> indexOf_;
};

} // namespace frontend
