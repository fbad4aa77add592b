#include "fonts/text_fitting.h"

#include <algorithm>

namespace fonts {

QFont fittedFont(QFont font, int room, const std::function<int(const QFont &)> &width)
{
    if (width(font) <= room || font.pixelSize() <= smallestPixelSize) {
        return font;
    }
    // Halving the sizes between: each measurement may load a face from disk, and where
    // font files cannot be opened every one of them tries again.
    int fits = smallestPixelSize;
    int tooWide = font.pixelSize();
    while (tooWide - fits > 1) {
        const int middle = fits + (tooWide - fits) / 2;
        font.setPixelSize(middle);
        (width(font) <= room ? fits : tooWide) = middle;
    }
    font.setPixelSize(fits);
    return font;
}

int labelRoom(const toolkit::Label &label, int height)
{
    const toolkit::Widget &container = *label.parent();
    // A group box's frame takes two pixels on the right.
    int right =
        container.geometry().width - (container.kind() == toolkit::WidgetKind::GroupBox ? 2 : 0);
    const int top = label.top();
    const int bottom = top + height;
    for (const toolkit::Widget *sibling : container.children()) {
        if (sibling == &label || sibling->left() <= label.left()) {
            continue;
        }
        const int siblingHeight =
            sibling->geometry().height != 0 ? sibling->geometry().height : height;
        if (sibling->top() < bottom && sibling->top() + siblingHeight > top) {
            right = std::min(right, sibling->left() - 1);
        }
    }
    return right - label.left();
}

} // namespace fonts
