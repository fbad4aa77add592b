// A thread started away from a core: where it first runs and where it may run after.
#include "platform/thread_start.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <ostream>
#include <thread>

namespace {

// Filled by the started thread and read by its caller only after the join, so it needs no lock.
struct Seen
{
    int firstCore = -1;
    cpu_set_t cores{};
};

void look(void *data)
{
    auto *seen = static_cast<Seen *>(data);
    seen->firstCore = sched_getcpu();
    // Process id 0 means the calling thread, so this reads the new thread's own cores.
    sched_getaffinity(0, sizeof seen->cores, &seen->cores);
}

// Gives the lowest core in the set, or -1 for an empty one.
int firstCoreOf(const cpu_set_t &cores)
{
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &cores)) {
            return core;
        }
    }
    return -1;
}

struct StartCase
{
    const char *name;
    bool callerOnOneCore;
    // When false, the test passes -1 as the core to keep away from.
    bool coreKnown;
};

void PrintTo(const StartCase &startCase, std::ostream *out)
{
    *out << startCase.name;
}

class ThreadStartTest : public ::testing::TestWithParam<StartCase>
{
};

TEST_P(ThreadStartTest, StartsAwayFromTheCoreWhereAnotherIsFreeThenRunsWhereverItsCallerMay)
{
    const StartCase &startCase = GetParam();
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    // Starting elsewhere needs a second core; the pinned case works with one.
    if (!startCase.callerOnOneCore && CPU_COUNT(&all) < 2) {
        GTEST_SKIP() << "one core only";
    }
    // The caller is a thread of its own, so that pinning it leaves the test's as it is.
    std::thread([&] {
        const int core = firstCoreOf(all);
        cpu_set_t callers = all;
        if (startCase.callerOnOneCore) {
            CPU_ZERO(&callers);
            CPU_SET(core, &callers);
            ASSERT_EQ(sched_setaffinity(0, sizeof callers, &callers), 0);
        }
        Seen seen;
        pthread_t thread;
        ASSERT_TRUE(
            platform::startThreadAwayFrom(startCase.coreKnown ? core : -1, thread, look, &seen));
        // The thread writes into seen, a local here, so it must have ended before the checks and
        // before seen goes away.
        ASSERT_EQ(pthread_join(thread, nullptr), 0);

        // The set was read inside look(), so the caller's full set must be back before look()
        // runs, not just some time later.
        EXPECT_TRUE(CPU_EQUAL(&seen.cores, &callers));
        if (startCase.callerOnOneCore) {
            // With a single core allowed there is nowhere else to go, and the start must still
            // succeed, on that core. With the core unknown, any first core will do.
            EXPECT_EQ(seen.firstCore, core);
        } else if (startCase.coreKnown) {
            EXPECT_NE(seen.firstCore, core);
        }
    }).join();
}

INSTANTIATE_TEST_SUITE_P(Cores, ThreadStartTest,
                         ::testing::Values(StartCase{"AnotherCoreFree", false, true},
                                           StartCase{"CallerOnOneCore", true, true},
                                           StartCase{"CoreUnknown", false, false}),
                         [](const auto &testCase) { return testCase.param.name; });

} // namespace
