#pragma once

#include "toolkit/color.h"
#include "toolkit/picture.h"
#include "toolkit/widgets.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <memory>

namespace painting {

QColor toQColor(const toolkit::Color &color);
// The picture's own pixels, shared and never converted: they are in the painter's
// format already, and a copy in another would double the memory a picture takes.
QImage toQImage(std::shared_ptr<const toolkit::Picture> picture);
// A window icon from the program's picture, in the sizes task bars and switchers ask
// for as well as its own.
QIcon toQIcon(std::shared_ptr<const toolkit::Picture> picture);
void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);

inline QString toQString(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace painting
