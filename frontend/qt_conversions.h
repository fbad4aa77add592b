/*
 * Declares the conversions from the toolkit's colours, fonts, pictures and UTF-8 strings to their
 * Qt counterparts.
 */
#pragma once

#include "toolkit/color.h"
#include "toolkit/picture.h"
#include "toolkit/widgets.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace frontend {

QColor toQColor(const toolkit::Color &color);
QFont toQFont(const toolkit::Font &font);
QImage toQImage(const toolkit::Picture &picture);
void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);

inline QString toQString(const std::string &utf8)
{
    // Passing the length keeps a zero byte inside the string from ending it early.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace frontend
