#pragma once

#include "toolkit/widgets.h"

#include <QWidget>

namespace painting {

// A bar from 0 to 100 % in the foreground color on white, with the percentage.
class GaugeWidget : public QWidget
{
public:
    GaugeWidget(const toolkit::Gauge &gauge, QWidget *parent);
    int progress() const { return gauge_.progress(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const toolkit::Gauge &gauge_;
};

} // namespace painting
