#include "painting/qt_conversions.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QPixmap>

#include <array>
#include <cmath>

namespace frontend {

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

namespace {

// The windows ask for their fonts by names that a free desktop does not have, so free
// fonts stand in, in this order of preference: the one of the same widths, then
// DejaVu, which nearly every system has, then whatever fontconfig offers. Where the
// one found runs wider, the captions take the largest size of it that fits.
// The font asks for the one family found: for a family the system lacks, and for
// every further family named, Qt sorts all the system's fonts by their likeness as
// it loads the font, a millisecond and more for each font the windows use.
QString familyFor(const std::string &name)
{
    struct StandIns
    {
        const char *name;
        std::array<const char *, 4> families; // the name itself first, where a system has it
    };
    static constexpr StandIns standIns[] = {
        {"MS Sans Serif",
         {"MS Sans Serif", "Liberation Sans Narrow", "Liberation Sans", "DejaVu Sans"}},
        {"Verdana", {"Verdana", "DejaVu Sans", "Liberation Sans"}},
    };
    // The font database is read once, at start-up. A family that more than one foundry
    // makes is listed once for each, as "Family [Foundry]".
    static const QStringList installed = [] {
        QStringList families = QFontDatabase::families();
        for (QString &family : families) {
            family = family.section(QStringLiteral(" ["), 0, 0);
        }
        return families;
    }();
    for (const StandIns &entry : standIns) {
        if (name != entry.name) {
            continue;
        }
        for (const char *family : entry.families) {
            if (family != nullptr && installed.contains(QLatin1String(family))) {
                return QString::fromLatin1(family);
            }
        }
    }
    return QString::fromStdString(name);
}

} // namespace

QFont toQFont(const toolkit::Font &font)
{
    QFont result(familyFor(font.name));
    // A negative height is the character height; a positive one the whole cell, of
    // which the character takes about five sixths.
    const int pixels =
        font.height < 0 ? -font.height : static_cast<int>(std::lround(font.height / 1.2));
    result.setPixelSize(std::max(1, pixels));
    result.setBold(font.bold);
    return result;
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

} // namespace frontend
