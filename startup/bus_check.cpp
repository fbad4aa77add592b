/*
 * Finds out whether the session bus replies, and turns only silence after a connection into an
 * error text. The address list from the environment is split at semicolons, and each address is
 * parsed for its transport and keys, then greeted through the server probe. The first address that
 * answers or stays silent decides; unreachable ones are passed over.
 */
#include "startup/bus_check.h"

#include "startup/server_probe.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace frontend {

namespace {

using namespace std::string_view_literals;

// The start of D-Bus authentication with no mechanism named: the bus answers with
// the mechanisms it takes.
constexpr std::string_view busGreeting = "\0AUTH\r\n"sv;

// Returns -1 for anything but a hex digit, which lets unescaped test a character before using its
// value.
int hexDigit(char digit)
{
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

// A D-Bus address's value, its %XX escapes undone.
std::string unescaped(std::string_view value)
{
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // An escape needs two hex digits after the sign: "%2f" gives 2 * 16 + 15 = 47, a slash. A
        // cut-off or malformed one such as "%2" or "%zz" is kept as it stands.
        if (value[i] == '%' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 &&
            hexDigit(value[i + 2]) >= 0) {
            plain += static_cast<char>(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
            i += 2;
        } else {
            plain += value[i];
        }
    }
    return plain;
}

// The value of `key` in one address ("unix:path=/run/user/1000/bus,guid=…").
std::string valueOf(std::string_view address, std::string_view key)
{
    // `start` rests on the separator before a pair: the colon first, then each comma. An address
    // without a colon has no pairs and yields an empty value.
    std::size_t start = address.find(':');
    while (start != std::string_view::npos) {
        const std::size_t end = address.find(',', start + 1);
        // For the last pair `end` is npos; the huge count is clipped to the rest of the address,
        // and the loop then ends.
        const std::string_view pair = address.substr(start + 1, end - start - 1);
        // The equals sign must follow at once, so "path" does not match a longer key that begins
        // with it; the size test keeps that index in range.
        if (pair.substr(0, key.size()) == key && pair.size() > key.size() &&
            pair[key.size()] == '=') {
            return unescaped(pair.substr(key.size() + 1));
        }
        start = end;
    }
    return "";
}

// For a unix address, "path" wins over "abstract". An address without a usable key counts as
// unreachable, so the caller goes on to the next.
ServerReply greetBus(std::string_view address)
{
    const std::string_view method = address.substr(0, address.find(':'));
    if (method == "unix") {
        if (const std::string path = valueOf(address, "path"); !path.empty()) {
            return greetUnixSocket(path, false, busGreeting);
        }
        if (const std::string name = valueOf(address, "abstract"); !name.empty()) {
            return greetUnixSocket(name, true, busGreeting);
        }
    } else if (method == "tcp") {
        const std::string port = valueOf(address, "port");
        // One to five digits only, so stoi can neither throw nor overflow.
        if (!port.empty() && port.find_first_not_of("0123456789") == std::string::npos &&
            port.size() <= 5) {
            return greetTcpServer(valueOf(address, "host"), std::stoi(port), busGreeting);
        }
    }
    return ServerReply::Unreachable; // a way of reaching a bus that libdbus judges
}

std::string silentBus(const std::string &address)
{
    return "sběrnice D-Bus sezení (" + address + ") přijala spojení, ale do " +
           std::string(replyTimeLimitInWords) + " neodpověděla";
}

} // namespace

std::string sessionBusProblem()
{
    const char *named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string addresses = named != nullptr ? named : "";
    if (addresses.empty()) {
        // Where libdbus looks when no address is named; nothing there is no bus.
        const char *runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0') {
            return "";
        }
        const std::string path = std::string(runtime) + "/bus";
        return greetUnixSocket(path, false, busGreeting) == ServerReply::Silent ? silentBus(path)
                                                                                : "";
    }
    // libdbus takes the first address that connects.
    std::size_t start = 0;
    // With `<=`, a trailing semicolon gives one last empty address, which greetBus finds
    // unreachable. For "a;b" `start` runs 0, 2, then 4, past the size of 3, and the loop ends.
    while (start <= addresses.size()) {
        const std::size_t end = std::min(addresses.find(';', start), addresses.size());
        const std::string_view address = std::string_view(addresses).substr(start, end - start);
        switch (greetBus(address)) {
        case ServerReply::Answered:
            return "";
        case ServerReply::Silent:
            // Later addresses are not tried, even if one would answer: libdbus would already have
            // settled on this one.
            return silentBus(std::string(address));
        case ServerReply::Unreachable:
            break;
        }
        start = end + 1;
    }
    return "";
}

} // namespace frontend
