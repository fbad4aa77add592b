// The process's heaps: a thread's own heap reserves 64 MB of address space, which a
// process under ulimit -v cannot spare. Each case runs in a child of its own, since
// the C library fixes the number of heaps when a second thread first allocates.
#include "platform/process_setup.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <thread>

namespace {

// The heaps the C library's allocator keeps, from its own report.
int heapCount()
{
    char *report = nullptr;
    std::size_t size = 0;
    FILE *stream = open_memstream(&report, &size);
    malloc_info(0, stream);
    std::fclose(stream);
    int heaps = 0;
    for (const char *at = report; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at) {
        ++heaps;
    }
    std::free(report);
    return heaps;
}

struct HeapCase
{
    const char *name;
    bool limited;
    int heaps;
};

void PrintTo(const HeapCase &heapCase, std::ostream *out)
{
    *out << heapCase.name;
}

class ProcessHeapsTest : public ::testing::TestWithParam<HeapCase>
{
};

TEST_P(ProcessHeapsTest, TheFirstThreadStartedHasAHeapOfItsOwnUnlessAddressSpaceIsLimited)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer brings its own allocator";
#endif
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (GetParam().limited) {
            const rlimit generous{rlim_t{4} << 30, rlim_t{4} << 30};
            setrlimit(RLIMIT_AS, &generous);
        }
        platform::setUpProcess();
        // The first thread still allocating as the second starts: an allocator free
        // to add heaps would give the second one of its own.
        std::atomic<bool> secondDone = false;
        std::thread first([&secondDone] {
            while (!secondDone) {
                std::free(std::malloc(64));
            }
        });
        std::thread([&secondDone] {
            std::free(std::malloc(64));
            secondDone = true;
        }).join();
        first.join();
        _exit(heapCount());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GetParam().heaps);
}

INSTANTIATE_TEST_SUITE_P(AddressSpace, ProcessHeapsTest,
                         ::testing::Values(HeapCase{"Unlimited", false, 2},
                                           HeapCase{"Limited", true, 1}),
                         [](const auto &testCase) { return testCase.param.name; });

} // namespace
