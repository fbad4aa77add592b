#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace frontend {

// What a server's socket did when greeted.
enum class ServerReply
{
    Unreachable, // nothing listens there
    Answered,    // it sent something back
    Silent,      // it took the connection and said nothing in the time allowed
};

// How long a server on this machine may take to answer a greeting: a working one
// answers in microseconds, a wedged one never does.
inline constexpr std::chrono::milliseconds replyTimeLimit{1500};
inline constexpr const char *replyTimeLimitInWords = "1,5 s"; // as the messages say it

// Connects to a Unix socket (`abstract`: in the abstract namespace), sends `greeting`
// and waits for the first byte back.
ServerReply greetUnixSocket(const std::string &path, bool abstract, std::string_view greeting);

// The same over TCP; the name lookup is the resolver's to bound.
ServerReply greetTcpServer(const std::string &host, int port, std::string_view greeting);

} // namespace frontend
