#include "frontend/group_box_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace frontend {

GroupBoxWidget::GroupBoxWidget(const QString &title, QWidget *parent) : QGroupBox(title, parent) {}

void GroupBoxWidget::paintLook(QPainter &painter, const QRegion &region)
{
    if (look_.isNull()) {
        drawLook();
    }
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

void GroupBoxWidget::drawLook()
{
    const qreal ratio = devicePixelRatioF();
    look_ = QPixmap(size() * ratio);
    look_.setDevicePixelRatio(ratio);
    look_.fill(Qt::transparent);
    // What the group box itself paints, on a pixmap.
    QPainter painter(&look_);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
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
