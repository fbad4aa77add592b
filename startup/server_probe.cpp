/*
 * Finds out whether a server is alive by connecting to its socket, sending a greeting and waiting
 * for a first byte. The two public functions prepare the address, one from a Unix socket path or
 * abstract name, the other from a name lookup. Each hands a new non-blocking socket to greet,
 * which closes it whatever the outcome. One deadline covers both the connecting and the wait for
 * an answer.
 */
#include "startup/server_probe.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace frontend {

namespace {

using Clock = std::chrono::steady_clock;

// Waits for `events` on the socket until `deadline`.
bool waitFor(int socketFd, short events, Clock::time_point deadline)
{
    // An interrupted or expired poll comes round again with the time left worked out afresh, so
    // repeated signals cannot stretch the wait.
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd entry{socketFd, events, 0};
        // The time left is cut to whole milliseconds, so one is added: with 20.7 ms left, poll
        // gets 21 and does not wake just short of the deadline.
        const int ready = poll(&entry, 1, static_cast<int>(left.count()) + 1);
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

// Connects a non-blocking socket to `address`, greets and reads one byte, all
// within the time limit. Takes the socket.
ServerReply greet(int socketFd, const sockaddr *address, socklen_t length,
                  std::string_view greeting)
{
    if (socketFd < 0) {
        return ServerReply::Unreachable;
    }
    const Clock::time_point deadline = Clock::now() + replyTimeLimit;
    ServerReply reply = ServerReply::Unreachable;
    if (connect(socketFd, address, length) == 0 || errno == EINPROGRESS) {
        reply = ServerReply::Silent;
        int error = 0;
        socklen_t errorLength = sizeof error;
        // Writable means only that the connection attempt has ended; SO_ERROR tells how, 0 being
        // success. If the deadline passes first, the reply stays Silent.
        if (waitFor(socketFd, POLLOUT, deadline) &&
            getsockopt(socketFd, SOL_SOCKET, SO_ERROR, &error, &errorLength) == 0) {
            if (error != 0) {
                reply = ServerReply::Unreachable;
            } else if (send(socketFd, greeting.data(), greeting.size(), MSG_NOSIGNAL) ==
                           static_cast<ssize_t>(greeting.size()) &&
                       waitFor(socketFd, POLLIN, deadline)) {
                // A server that hangs up at once has answered too: it is alive.
                char first = 0;
                reply = recv(socketFd, &first, 1, 0) >= 0 ? ServerReply::Answered
                                                          : ServerReply::Unreachable;
            }
        }
    }
    close(socketFd);
    return reply;
}

} // namespace

ServerReply greetUnixSocket(const std::string &path, bool abstract, std::string_view greeting)
{
    sockaddr_un address{};
    const std::size_t offset = abstract ? 1 : 0;
    // One byte stays spare for the terminator: with Linux's 108-byte sun_path, a file path may
    // have 107 bytes and an abstract name 106.
    if (path.size() + offset >= sizeof(address.sun_path)) {
        return ServerReply::Unreachable;
    }
    address.sun_family = AF_UNIX;
    // For an abstract name the first byte stays zero from the initialisation above, which is what
    // marks the name as abstract.
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // An abstract name is every byte that the length covers, so counting a terminator would name
    // another socket.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    return greet(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0),
                 reinterpret_cast<const sockaddr *>(&address), length, greeting);
}

ServerReply greetTcpServer(const std::string &host, int port, std::string_view greeting)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return ServerReply::Unreachable;
    }
    ServerReply reply = ServerReply::Unreachable;
    // A silent server ends the search too; only an unreachable address leads to the next, as when
    // a host's IPv6 address refuses and its IPv4 one is listening.
    for (const addrinfo *entry = found; entry != nullptr && reply == ServerReply::Unreachable;
         entry = entry->ai_next) {
        reply = greet(socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                             entry->ai_protocol),
                      entry->ai_addr, entry->ai_addrlen, greeting);
    }
    freeaddrinfo(found);
    return reply;
}

} // namespace frontend
