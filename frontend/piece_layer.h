#pragma once

#include "toolkit/widget.h"

#include <QImage>
#include <QWidget>

#include <unordered_map>
#include <vector>

namespace frontend {

class GroupBoxWidget;
class RepaintBatch;
class ShapeCoverage;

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

    // Shows `region` at once without a repaint: composes its pixels straight into the
    // window's backing store and sends them to the screen. A cell of the board changes
    // ten times a second, and Qt's repaint of the widgets around a painter costs more
    // than the pixels. False where it cannot, having sent nothing: the caller repaints.
    bool showStraight(const QRegion &region);
    // What paintEvent paints into `region` (in the layer's coordinates), pixel for
    // pixel, written into `target` from `origin`. False, having written nothing, where
    // the region shows the group box's frame or caption or a picture with
    // transparency, or where `target` is not of 32-bit pixels or too small.
    bool compose(QImage &target, QPoint origin, const QRegion &region);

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
    // No other widget lies over `region`, and no ancestor clips it.
    bool showsAlone(const QRegion &region) const;

    // What a piece shows over a composed region: a picture's pixels, or a shape's
    // outline and fill.
    struct PieceOver
    {
        const Item *item;
        QRect covered;
        const ShapeCoverage *coverage; // shapes only
        QRgb fill;
    };

    GroupBoxWidget *groupBox_; // null when the container is a window
    RepaintBatch &repaints_;
    std::vector<Item> items_; // in drawing order: later ones over earlier ones
    std::unordered_map<const toolkit::Widget *, std::size_t> indexOf_;
    std::vector<PieceOver> piecesOver_; // compose()'s, kept so that a cell allocates nothing
};

} // namespace frontend
