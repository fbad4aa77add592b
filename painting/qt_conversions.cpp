#include "painting/qt_conversions.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>

namespace painting {

QColor toQColor(const toolkit::Color &color)
{
    if (!color.isSystem()) {
        return QColor(color.red, color.green, color.blue);
    }
    const QPalette palette = QApplication::palette();
    switch (color.system) {
    case toolkit::SystemColor::None:
        break;
    case toolkit::SystemColor::ButtonFace:
        return palette.color(QPalette::Button);
    case toolkit::SystemColor::Window:
        return palette.color(QPalette::Base);
    case toolkit::SystemColor::HotLight:
        // One mid blue for hot-tracked items, whatever the scheme: the palette's link
        // blue would be the blue food's color.
        return QColor(0, 102, 204);
    case toolkit::SystemColor::Background:
        // No desktop color is exposed here; the scheme's accent is its closest kin.
        return palette.color(QPalette::Highlight);
    }
    return {};
}

QImage toQImage(std::shared_ptr<const toolkit::Picture> picture)
{
    if (!picture || picture->bytes.empty()) {
        return {};
    }
    const uchar *bytes = picture->bytes.data();
    const int width = picture->width;
    const int height = picture->height;
    const auto bytesPerLine = static_cast<qsizetype>(picture->bytesPerLine());
    const QImage::Format format = picture->format == toolkit::Picture::Format::Rgb32
                                      ? QImage::Format_RGB32
                                      : QImage::Format_ARGB32_Premultiplied;
    // The image holds the picture for as long as it lives.
    auto *owner = new std::shared_ptr<const toolkit::Picture>(std::move(picture));
    return QImage(
        bytes, width, height, bytesPerLine, format,
        [](void *held) { delete static_cast<std::shared_ptr<const toolkit::Picture> *>(held); },
        owner);
}

QIcon toQIcon(std::shared_ptr<const toolkit::Picture> picture)
{
    const QImage image = toQImage(std::move(picture));
    QIcon icon;
    if (image.isNull()) {
        return icon;
    }
    icon.addPixmap(QPixmap::fromImage(image));
    for (const int size : {16, 24, 32, 48, 64}) {
        icon.addPixmap(QPixmap::fromImage(
            image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    return icon;
}

void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace painting
