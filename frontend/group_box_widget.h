#pragma once

#include <QGroupBox>
#include <QPixmap>

namespace frontend {

// A group box that draws its frame and title once and then copies them: the labels
// and pieces inside it repaint often, and each repaint would otherwise lay out and
// draw the whole box again below them.
class GroupBoxWidget final : public QGroupBox
{
public:
    GroupBoxWidget(const QString &title, QWidget *parent);

    // Copies the look into `region`, over what has been painted there already.
    void paintLook(QPainter &painter, const QRegion &region);
    // The row of the frame's top line.
    int frameLineY() const;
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
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawLook();

    QPixmap look_; // the frame and title, on a transparent pixmap the size of the box
    QFont titleFont_;
    bool hasTitleFont_ = false;
};

} // namespace frontend
