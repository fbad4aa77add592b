#include "frontend/painted_widgets.h"

#include "frontend/qt_conversions.h"

#include <QPaintEvent>
#include <QPainter>

namespace frontend {

ShapeWidget::ShapeWidget(const toolkit::Shape &shape, QWidget *parent)
    : QWidget(parent), shape_(shape)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A square covers all its pixels, so what lies below need not be repainted with it.
    setAttribute(Qt::WA_OpaquePaintEvent, shape.shape() == toolkit::ShapeKind::Square);
}

void ShapeWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(toQColor(shape_.fillColor()));
    const QRect outline(0, 0, toolkit::Shape::size - 1, toolkit::Shape::size - 1);
    if (shape_.shape() == toolkit::ShapeKind::Circle) {
        // The corners outside the circle stay see-through.
        painter.drawEllipse(outline);
    } else {
        painter.drawRect(outline);
    }
}

ImageWidget::ImageWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageWidget::setPicture(const toolkit::Picture *picture)
{
    // Converted once to the painter's own format, so a repaint only copies pixels.
    image_ = picture != nullptr
                 ? toQImage(*picture).convertToFormat(QImage::Format_ARGB32_Premultiplied)
                 : QImage();
    update();
}

void ImageWidget::paintEvent(QPaintEvent *event)
{
    if (!image_.isNull()) {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }
}

GaugeWidget::GaugeWidget(const toolkit::Gauge &gauge, QWidget *parent)
    : QWidget(parent), gauge_(gauge)
{
}

void GaugeWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), Qt::darkGray);
    painter.fillRect(inner, Qt::white);
    QRect bar = inner;
    bar.setWidth(inner.width() * gauge_.progress() / 100);
    const QColor fore = toQColor(gauge_.foreColor());
    painter.fillRect(bar, fore);

    // The percentage reads in black over white and in white over a dark bar.
    const QString text = QString::number(gauge_.progress()) + QStringLiteral(" %");
    painter.setPen(Qt::black);
    painter.drawText(inner, Qt::AlignCenter, text);
    painter.setClipRect(bar);
    painter.setPen(fore.lightness() < 128 ? Qt::white : Qt::black);
    painter.drawText(inner, Qt::AlignCenter, text);
}

} // namespace frontend
