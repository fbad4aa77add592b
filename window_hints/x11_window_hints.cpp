/*
 * Reads and writes window manager properties over the XCB connection that Qt already holds. The
 * public functions first fetch that connection and take another way out when there is none;
 * otherwise they look up a property's atom and act on the widget's native window id. Reads wait
 * for the server's reply and check its shape before using it, while writes are queued and then
 * flushed. Atoms are kept in function-local statics, so each name is looked up once per process.
 */
#include "window_hints/x11_window_hints.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>

#include <array>
#include <cstdint>

namespace window_hints {

namespace {

// The Motif window manager hints that every X11 manager reads.
constexpr std::uint32_t hintFunctions = 1U << 0;
// These bits belong to three separate words of the property: which words count, the allowed
// functions, and the decorations. Equal values do not clash, as with functionResize and
// decorationBorder, both 2.
constexpr std::uint32_t hintDecorations = 1U << 1;
constexpr std::uint32_t functionResize = 1U << 1;
constexpr std::uint32_t functionMove = 1U << 2;
constexpr std::uint32_t decorationBorder = 1U << 1;
constexpr std::uint32_t decorationResizeHandle = 1U << 2;
constexpr std::uint32_t decorationTitle = 1U << 3;

// Needs a living QGuiApplication. The connection stays Qt's property and must not be closed by
// callers.
xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The length leaves out the terminating null, hence sizeof name - 1 at the callers: 17 for
// "_NET_WM_USER_TIME". The 0 argument makes the server create the atom if it does not exist yet.
// Failure gives XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name, std::uint16_t length)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

// The window that carries the window's user time: Qt keeps it on a child window where
// the manager supports that.
xcb_window_t userTimeWindow(xcb_connection_t *connection, xcb_window_t window)
{
    static constexpr char name[] = "_NET_WM_USER_TIME_WINDOW";
    static const xcb_atom_t atom = internAtom(connection, name, sizeof name - 1);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t result = window;
    // Only a single 32-bit id is accepted. A missing property has format 0, so the result stays
    // the window itself.
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 4) {
        result = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
    }
    free(reply);
    return result;
}

} // namespace

QMargins frameMarginsOf(const QWidget &window)
{
    xcb_connection_t *connection = x11Connection();
    // The created test also matters because winId() would otherwise create the native window as a
    // side effect of a mere query.
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created)) {
        const QRect outer = window.frameGeometry();
        const QRect inner = window.geometry();
        // QRect::right() is left + width - 1, but the offset cancels out in the difference: an
        // outer right of 309 and an inner right of 304 give 5.
        const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(),
                               outer.right() - inner.right(), outer.bottom() - inner.bottom());
        return margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 &&
                       margins.bottom() >= 0
                   ? margins
                   : QMargins();
    }
    static constexpr char name[] = "_NET_FRAME_EXTENTS";
    static const xcb_atom_t atom = internAtom(connection, name, sizeof name - 1);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), atom,
                         XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    // Stays all zero unless the reply holds exactly four 32-bit values. QMargins takes left, top,
    // right, bottom, so extents 5, 6, 24, 7 become 5, 24, 6, 7.
    QMargins margins;
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *extents = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        // Left, right, top, bottom.
        margins = QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                           static_cast<int>(extents[1]), static_cast<int>(extents[3]));
    }
    free(reply);
    return margins;
}

bool isX11Platform()
{
    return x11Connection() != nullptr;
}

void requestTitleAndBorderOnly(QWidget &window, bool resizable)
{
    xcb_connection_t *connection = x11Connection();
    if (connection == nullptr) {
        return;
    }
    // Qt asks for this look with the functions hint alone; some managers then draw
    // every button, so the decorations are named as well.
    static constexpr char name[] = "_MOTIF_WM_HINTS";
    static const xcb_atom_t atom = internAtom(connection, name, sizeof name - 1);
    if (atom == XCB_ATOM_NONE) {
        return;
    }
    // Resizable gives 3, 6, 14 and fixed gives 3, 4, 10. The last two words are not flagged in the
    // first, so their zeros ask for nothing.
    const std::array<std::uint32_t, 5> hints{
        hintFunctions | hintDecorations,
        functionMove | (resizable ? functionResize : 0U),
        decorationBorder | decorationTitle | (resizable ? decorationResizeHandle : 0U),
        0U,
        0U,
    };
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Replaces the whole property, including anything Qt wrote to it before. The property's type
    // is its own atom, and the count is in 32-bit items, not bytes.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    // XCB buffers requests; without the flush this one could wait until something else is sent.
    xcb_flush(connection);
}

void requestNoActivationOnMap(QWidget &window)
{
    xcb_connection_t *connection = x11Connection();
    if (connection == nullptr) {
        return;
    }
    static constexpr char name[] = "_NET_WM_USER_TIME";
    static const xcb_atom_t atom = internAtom(connection, name, sizeof name - 1);
    const std::uint32_t never = 0;
    // The time has to be written where the manager looks for it, which may be the child window
    // instead of the widget's own.
    const xcb_window_t target =
        userTimeWindow(connection, static_cast<xcb_window_t>(window.winId()));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, target, atom, XCB_ATOM_CARDINAL, 32, 1,
                        &never);
    xcb_flush(connection);
}

} // namespace window_hints
