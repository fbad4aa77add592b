/*
 * Paints a progress bar straight from the model gauge, which it holds by reference and reads at
 * each repaint, so the gauge must outlive the widget.
 */
#include "painting/gauge_widget.h"

#include "painting/qt_conversions.h"

#include <QPainter>

namespace painting {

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
    // Multiplied before the integer division, which would otherwise give 0 below 100: 198 pixels
    // at 33 % make 65.
    bar.setWidth(inner.width() * gauge_.progress() / 100);
    const QColor fore = toQColor(gauge_.foreColor());
    painter.fillRect(bar, fore);

    // The percentage reads in black over white and in white over a dark bar.
    const QString text = QString::number(gauge_.progress()) + QStringLiteral(" %");
    painter.setPen(Qt::black);
    painter.drawText(inner, Qt::AlignCenter, text);
    // The same text in the same place again, recolored only where the bar lies beneath.
    painter.setClipRect(bar);
    painter.setPen(fore.lightness() < 128 ? Qt::white : Qt::black);
    painter.drawText(inner, Qt::AlignCenter, text);
}

} // namespace painting
