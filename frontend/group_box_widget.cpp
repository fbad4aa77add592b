/*
 * Keeps the box's frame and caption in a pixmap and answers paint events by copying parts of it. A
 * null pixmap means out of date: a new size, font, palette, style or state only drops it, and the
 * next paint draws it again at the current size and pixel ratio.
 */
#include "frontend/group_box_widget.h"

#include <QPaintEvent>
#include <QPainter>

namespace frontend {

GroupBoxWidget::GroupBoxWidget(const QString &title, QWidget *parent) : QGroupBox(title, parent) {}

void GroupBoxWidget::paintLook(QPainter &painter, const QRegion &region)
{
    if (look_.isNull()) {
        drawLook();
    }
    // The source rectangle is in the pixmap's own pixels: at ratio 2, a 30 × 5 area at (10, 20) is
    // read as 60 × 10 from (20, 40).
    const qreal ratio = look_.devicePixelRatio();
    for (const QRect &r : region) {
        painter.drawPixmap(r.topLeft(), look_,
                           QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
    }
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
    look_ = QPixmap();
    update();
}

int GroupBoxWidget::frameLineY() const
{
    // Measured with the box's font, not the caption's, so a smaller title font leaves the frame
    // where it is.
    return fontMetrics().height() / 2;
}

void GroupBoxWidget::drawLook()
{
    const qreal ratio = devicePixelRatioF();
    look_ = QPixmap(size() * ratio);
    look_.setDevicePixelRatio(ratio);
    look_.fill(Qt::transparent);
    QPainter painter(&look_);
    // An etched frame whose top line runs through the middle of the caption, so that
    // what stands 16 pixels down inside the box clears both.
    const int top = frameLineY();
    // drawRect covers one pixel more than the width it is given: in a box 100 wide, w is 98, the
    // dark frame spans columns 0 to 98 and the light one 1 to 99.
    const int w = width() - 2;
    const int h = height() - top - 2;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(0, top, w, h);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(1, top + 1, w, h);

    const QString caption = title();
    if (caption.isEmpty()) {
        return;
    }
    const QFont captionFont = titleFont();
    const QFontMetrics metrics(captionFont);
    const QRect captionRect(captionLeft, 0, metrics.horizontalAdvance(caption), metrics.height());
    // The frame line stops short of the caption on either side.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // Painting a transparent colour in the usual mode would change nothing; Clear wipes the line
    // already drawn, from two pixels before the caption to two after it.
    painter.fillRect(captionRect.adjusted(-2, 0, 2, 0), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setFont(captionFont);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

void GroupBoxWidget::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
        look_ = QPixmap();
        break;
    default:
        break;
    }
    QGroupBox::changeEvent(event);
}

void GroupBoxWidget::resizeEvent(QResizeEvent *event)
{
    look_ = QPixmap();
    QGroupBox::resizeEvent(event);
}

} // namespace frontend
