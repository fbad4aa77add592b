#pragma once

#include <cstdio>
#include <cstdlib>

// A precondition checked in every build: one that fails is a fault of the program,
// stopped where it happens instead of running on into memory it does not own.
#define KOLOVRAT_VERIFY(condition)                                                                 \
    ((condition) ? static_cast<void>(0)                                                            \
                 : ::toolkit::verificationFailed(#condition, __FILE__, __LINE__))

namespace toolkit {

[[noreturn]] inline void verificationFailed(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: precondition failed: %s\n", file, line, condition);
    std::abort();
}

} // namespace toolkit
