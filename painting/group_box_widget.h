#pragma once

#include <QGroupBox>

#include <optional>

namespace painting {

// A group box that draws its etched frame and caption itself, clipped to what is
// being repainted: the labels and pieces inside it repaint often, and Qt's own box
// would lay out and draw itself whole below each of them.
class GroupBoxWidget final : public QGroupBox
{
public:
    GroupBoxWidget(const QString &title, QWidget *parent);

    // Draws the frame and caption into `region`, over what has been painted there.
    void paintLook(QPainter &painter, const QRegion &region);
    // Whether the frame or the caption has any pixel in `region`.
    bool drawsInto(const QRegion &region);
    // The row of the frame's top line.
    int frameLineY();
    // The caption's own font: a smaller one where the box's is too wide for it. The
    // box's font stays, for the controls inside to inherit.
    void setTitleFont(const QFont &font);
    QFont titleFont() const { return hasTitleFont_ ? titleFont_ : font(); }
    // How wide the caption may be: the box less its indent and the frame's gaps.
    int captionRoom() const { return width() - captionLeft - 6; }
    static constexpr int captionLeft = 8;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRect captionRect();

    QFont titleFont_;
    bool hasTitleFont_ = false;
    QString measuredCaption_;          // the caption that captionRect_ was measured for
    std::optional<QRect> captionRect_; // null for no caption; none while not measured
    std::optional<int> frameLineY_;    // none while not measured for the box's font
};

} // namespace painting
