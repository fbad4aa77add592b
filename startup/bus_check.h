#pragma once

#include <string>

namespace frontend {

// Empty where the session bus answers, or where none can be reached (Qt then goes on
// without one); else why the program cannot start: a bus that takes the connection
// and never answers would hold Qt's first call to it for ever.
std::string sessionBusProblem();

} // namespace frontend
