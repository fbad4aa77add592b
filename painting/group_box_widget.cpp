#include "painting/group_box_widget.h"

#include <QPaintEvent>
#include <QPainter>

namespace painting {

GroupBoxWidget::GroupBoxWidget(const QString &title, QWidget *parent) : QGroupBox(title, parent) {}

QRect GroupBoxWidget::captionRect()
{
    // Measured once per caption and font, not on every repaint of a cell.
    if (!captionRect_ || measuredCaption_ != title()) {
        measuredCaption_ = title();
        const QFontMetrics metrics(titleFont());
        captionRect_ = measuredCaption_.isEmpty()
                           ? QRect()
                           : QRect(captionLeft, 0, metrics.horizontalAdvance(measuredCaption_),
                                   metrics.height());
    }
    return *captionRect_;
}

void GroupBoxWidget::paintLook(QPainter &painter, const QRegion &region)
{
    // A cell of the board, repainted ten times a second, touches neither.
    if (!drawsInto(region)) {
        return;
    }
    // Drawn afresh, clipped: a few clipped lines cost less than keeping a copy of the
    // whole box in memory, the board's panel being most of the window.
    const QRect caption = captionRect();
    // An etched frame whose top line runs through the middle of the caption, so that
    // what stands 16 pixels down inside the box clears both.
    const int top = frameLineY();
    const int w = width() - 2;
    const int h = height() - top - 2;
    painter.save();
    // The frame line stops short of the caption on either side.
    painter.setClipRegion(caption.isNull() ? region
                                           : region.subtracted(caption.adjusted(-2, 0, 2, 0)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(0, top, w, h);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(1, top + 1, w, h);
    if (!caption.isNull() && region.intersects(caption)) {
        painter.setClipRegion(region);
        painter.setFont(titleFont());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         measuredCaption_);
    }
    painter.restore();
}

bool GroupBoxWidget::drawsInto(const QRegion &region)
{
    // Within the frame's two lines on every side.
    const int top = frameLineY();
    const QRect inside(QPoint(2, top + 2), QPoint(width() - 3, height() - 3));
    return !inside.contains(region.boundingRect()) || region.intersects(captionRect());
}

void GroupBoxWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintLook(painter, event->region());
}

void GroupBoxWidget::setTitleFont(const QFont &font)
{
    titleFont_ = font;
    hasTitleFont_ = true;
    captionRect_.reset();
    update();
}

int GroupBoxWidget::frameLineY()
{
    if (!frameLineY_) {
        frameLineY_ = fontMetrics().height() / 2;
    }
    return *frameLineY_;
}

void GroupBoxWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        captionRect_.reset();
        frameLineY_.reset();
    }
    QGroupBox::changeEvent(event);
}

} // namespace painting
