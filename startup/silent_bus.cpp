#include "startup/silent_bus.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <memory>

namespace startup {

namespace {

struct ConnectionCloser
{
    void operator()(DBusConnection *connection) const
    {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;

struct MessageUnref
{
    void operator()(DBusMessage *message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

enum class Reply
{
    Answered,
    Silent,
    Refused, // not there, or said no: Qt goes on without it
};

// Sends `call` and waits for its reply within the limit: the limit covers the
// authentication too, which a silent bus never finishes.
Reply ask(DBusConnection *connection, DBusMessage *call, Message &reply)
{
    DBusError error;
    dbus_error_init(&error);
    reply.reset(dbus_connection_send_with_reply_and_block(
        connection, call, static_cast<int>(busReplyLimit.count()), &error));
    const bool timedOut = dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY) ||
                          dbus_error_has_name(&error, DBUS_ERROR_TIMEOUT);
    dbus_error_free(&error);
    return reply ? Reply::Answered : timedOut ? Reply::Silent : Reply::Refused;
}

// Opens a private connection to `address` and says Hello, a bus's first call.
Reply greet(const std::string &address, Connection &connection)
{
    DBusError error;
    dbus_error_init(&error);
    connection.reset(dbus_connection_open_private(address.c_str(), &error));
    dbus_error_free(&error);
    if (!connection) {
        return Reply::Refused;
    }
    dbus_connection_set_exit_on_disconnect(connection.get(), false);
    // libdbus bounds a call's wait only once the connection is authenticated: until
    // then the waits are this loop's.
    const auto deadline = std::chrono::steady_clock::now() + busReplyLimit;
    while (!dbus_connection_get_is_authenticated(connection.get())) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return Reply::Silent;
        }
        if (!dbus_connection_read_write(connection.get(), static_cast<int>(left.count()) + 1)) {
            return Reply::Refused; // the bus hung up
        }
    }
    const Message hello(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                     DBUS_INTERFACE_DBUS, "Hello"));
    Message reply;
    return ask(connection.get(), hello.get(), reply);
}

// Left open: closing a connection that a bus never answered waits for a lock that
// Qt's thread, stalled on the same bus, holds. The program ends at once anyway.
Reply keptIfSilent(Reply reply, Connection &connection)
{
    if (reply == Reply::Silent) {
        static_cast<void>(connection.release());
    }
    return reply;
}

// Where libdbus looks for the session bus: the address named, else the user's bus in
// the runtime folder. (Not its last resort, which would start a bus.)
std::string sessionBusAddress()
{
    if (const char *named = std::getenv("DBUS_SESSION_BUS_ADDRESS"); named != nullptr && *named) {
        return named;
    }
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && *runtime ? std::string("unix:path=") + runtime + "/bus" : "";
}

std::string silent(const std::string &bus, const std::string &address)
{
    return bus + " (" + address + ") přijala spojení, ale do " +
           std::to_string(busReplyLimit.count() / 1000) + "," +
           std::to_string(busReplyLimit.count() % 1000 / 100) + " s neodpověděla";
}

} // namespace

std::string silentBusProblem()
{
    // Qt's D-Bus thread may use libdbus at the same time.
    dbus_threads_init_default();
    const std::string session = sessionBusAddress();
    if (session.empty()) {
        return "";
    }
    Connection sessionBus;
    switch (keptIfSilent(greet(session, sessionBus), sessionBus)) {
    case Reply::Silent:
        return silent("sběrnice D-Bus sezení", session);
    case Reply::Refused:
        return "";
    case Reply::Answered:
        break;
    }
    // The accessibility bus: its address, as Qt asks for it.
    const Message getAddress(dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                          "org.a11y.Bus", "GetAddress"));
    Message reply;
    const char *address = nullptr;
    if (ask(sessionBus.get(), getAddress.get(), reply) != Reply::Answered ||
        !dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_STRING, &address,
                               DBUS_TYPE_INVALID) ||
        *address == '\0') {
        return "";
    }
    const std::string accessibility = address;
    Connection accessibilityBus;
    return keptIfSilent(greet(accessibility, accessibilityBus), accessibilityBus) == Reply::Silent
               ? silent("sběrnice přístupnosti", accessibility)
               : "";
}

} // namespace startup
