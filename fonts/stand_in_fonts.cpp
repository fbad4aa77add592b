#include "fonts/stand_in_fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace fonts {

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

} // namespace fonts
