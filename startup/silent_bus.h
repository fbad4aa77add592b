#pragma once

#include <chrono>
#include <string>

namespace startup {

// How long a bus asked again may take to answer.
inline constexpr std::chrono::milliseconds busReplyLimit{1500};

// Asks the session bus, and the accessibility bus it names, for a first reply, as Qt
// does, through libdbus: whatever form the address takes. Why the program cannot
// start where one takes the connection and never answers; empty where each answers
// or is not there at all (Qt goes on without it).
std::string silentBusProblem();

} // namespace startup
