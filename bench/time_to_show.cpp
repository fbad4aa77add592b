// Clicks a point of the screen through the XTEST extension, as the player's mouse
// does, then waits, on the X server itself, for a top-level window of a given title
// to be mapped and for its first drawing (the first damage to it that the DAMAGE
// extension reports); prints both times since the click, in milliseconds. For the
// first show of a window whose real window the program builds only when it is first
// shown. Meant for a display with no window manager, where top-level windows are
// children of the root.
//   time_to_show TITLE X Y
#include "bench/window_title.h"
#include <xcb/damage.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: time_to_show TITLE X Y\n");
        return 2;
    }
    const std::string title = argv[1];
    const auto x = static_cast<int16_t>(std::atoi(argv[2]));
    const auto y = static_cast<int16_t>(std::atoi(argv[3]));
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "time_to_show: no X display\n");
        return 1;
    }
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "time_to_show: the X server has no DAMAGE extension\n");
        return 1;
    }
    xcb_discard_reply(connection, xcb_damage_query_version(connection, 1, 1).sequence);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root,
                                                                       XCB_CW_EVENT_MASK, &mask));
    // The pointer moves there first, and the click starts once it stands there.
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, x, y, 0);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    const auto start = Clock::now();
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_flush(connection);

    // Every window created from now on is watched for damage from its creation, so
    // that its first drawing, which follows its mapping at once, is not missed.
    std::set<xcb_window_t> created;
    xcb_window_t shown = XCB_NONE;
    double mappedAfter = 0;
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (int slice = 0; slice < 100; ++slice) { // ten seconds
        poll(&display, 1, 100);
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const xcb_window_t window =
                    reinterpret_cast<xcb_create_notify_event_t *>(event)->window;
                created.insert(window);
                xcb_damage_create(connection, xcb_generate_id(connection), window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection);
            } else if (type == XCB_MAP_NOTIFY && shown == XCB_NONE) {
                const xcb_window_t window =
                    reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                if (windowTitle(connection, window) == title) {
                    mappedAfter = millisecondsSince(start);
                    shown = window;
                    if (created.count(window) == 0) {
                        std::fprintf(stderr, "time_to_show: \"%s\" existed before the click\n",
                                     title.c_str());
                        return 1;
                    }
                }
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && shown != XCB_NONE &&
                       reinterpret_cast<xcb_damage_notify_event_t *>(event)->drawable == shown) {
                std::printf("%.1f %.1f\n", mappedAfter, millisecondsSince(start));
                std::free(event);
                xcb_disconnect(connection);
                return 0;
            }
            std::free(event);
        }
    }
    std::fprintf(stderr, "time_to_show: no window \"%s\" drawn within ten seconds\n",
                 title.c_str());
    return 1;
}
