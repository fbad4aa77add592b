#pragma once

#include "toolkit/widgets.h"

#include <QImage>
#include <QWidget>

namespace frontend {

// A board piece or sample: 9 × 9, 1-pixel black outline, filled square or circle.
class ShapeWidget : public QWidget
{
public:
    ShapeWidget(const toolkit::Shape &shape, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const toolkit::Shape &shape_;
};

// A picture drawn unscaled from the top-left corner, clipped to the widget.
class ImageWidget : public QWidget
{
public:
    explicit ImageWidget(QWidget *parent);
    void setPicture(const toolkit::Picture *picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
};

// A bar from 0 to 100 % in the foreground colour on white, with the percentage.
class GaugeWidget : public QWidget
{
public:
    GaugeWidget(const toolkit::Gauge &gauge, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const toolkit::Gauge &gauge_;
};

} // namespace frontend
