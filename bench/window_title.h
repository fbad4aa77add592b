#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

// A top-level window's title as the X server holds it: the UTF-8 one where the window
// has one (Qt writes WM_NAME of a title beyond Latin-1 as compound text), else WM_NAME.
inline std::string windowTitle(xcb_connection_t *connection, xcb_window_t window)
{
    const auto property = [&](xcb_atom_t name) -> std::optional<std::string> {
        const auto cookie =
            xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        if (!reply || reply->type == XCB_NONE) {
            return std::nullopt;
        }
        return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    };
    static const char netName[] = "_NET_WM_NAME";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, std::strlen(netName), netName), nullptr),
        &std::free);
    if (atom && atom->atom != XCB_NONE) {
        if (std::optional<std::string> title = property(atom->atom)) {
            return *title;
        }
    }
    return property(XCB_ATOM_WM_NAME).value_or(std::string());
}
