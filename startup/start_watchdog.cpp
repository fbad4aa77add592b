#include "startup/start_watchdog.h"

#include "startup/silent_bus.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include <pthread.h>
#include <time.h>
#include <unistd.h>

namespace startup {

namespace {

using Clock = std::chrono::steady_clock;

// The watchdog's own threads do little and need little stack, which also keeps them
// out of the way of an address-space limit.
constexpr std::size_t stackSize = 256 * 1024;
constexpr auto lookEvery = std::chrono::milliseconds(100);
// A main thread that used less of a processor than this since the last look works
// at nothing: it waits.
constexpr auto working = std::chrono::milliseconds(2);
// Two buses asked one after the other, and a little more.
constexpr auto diagnosisLimit = 2 * busReplyLimit + std::chrono::milliseconds(500);

Clock::duration cpuTime(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

bool startThread(pthread_t &thread, void *(*function)(void *), void *argument)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize);
    const bool started = pthread_create(&thread, &attributes, function, argument) == 0;
    pthread_attr_destroy(&attributes);
    return started;
}

[[noreturn]] void endTheProgram(const std::string &why)
{
    std::fprintf(stderr, "Project1: %s\n", why.c_str());
    std::fflush(stderr);
    _exit(1);
}

// The buses asked on a thread of their own: a bus that hangs even libdbus's connect
// must not keep the watchdog from its word.
struct Diagnosis
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::string problem;
};

void *diagnose(void *argument)
{
    auto *shared = static_cast<std::shared_ptr<Diagnosis> *>(argument);
    const std::shared_ptr<Diagnosis> diagnosis = std::move(*shared);
    delete shared;
    std::string problem = silentBusProblem();
    const std::lock_guard lock(diagnosis->mutex);
    diagnosis->problem = std::move(problem);
    diagnosis->finished = true;
    diagnosis->done.notify_all();
    return nullptr;
}

// Why the stopped start waits, from the buses; empty where each answers now.
std::string askTheBuses()
{
    const auto diagnosis = std::make_shared<Diagnosis>();
    auto *argument = new std::shared_ptr<Diagnosis>(diagnosis);
    pthread_t thread{};
    if (!startThread(thread, diagnose, argument)) {
        delete argument;
        return "";
    }
    pthread_detach(thread);
    std::unique_lock lock(diagnosis->mutex);
    if (!diagnosis->done.wait_for(lock, diagnosisLimit, [&] { return diagnosis->finished; })) {
        return "spuštění stojí a čeká na sběrnici D-Bus, která neodpovídá";
    }
    return diagnosis->problem;
}

} // namespace

struct StartWatchdog::State
{
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    std::string silence;
    Clock::time_point lastSign = Clock::now(); // a step begun, or a turn of the event loop
    bool loopRunning = false;
    Clock::time_point loopSince{};
    clockid_t mainThreadClock{};
    pthread_t thread{};
    bool watching = false;

    void watch();
};

void StartWatchdog::State::watch()
{
    std::unique_lock lock(mutex);
    Clock::time_point workedAt = Clock::now();
    Clock::duration cpuAtWork = cpuTime(mainThreadClock);
    while (!changed.wait_for(lock, lookEvery, [this] { return stopping; })) {
        const Clock::time_point now = Clock::now();
        const Clock::duration cpu = cpuTime(mainThreadClock);
        if (cpu - cpuAtWork >= working) {
            workedAt = now;
            cpuAtWork = cpu;
        }
        workedAt = std::max(workedAt, lastSign);
        if (loopRunning && lastSign - loopSince >= patience) {
            return; // started
        }
        if (now - workedAt < patience) {
            continue;
        }
        const std::string named = silence;
        lock.unlock();
        const std::string problem = named.empty() ? askTheBuses() : named;
        if (!problem.empty()) {
            endTheProgram(problem);
        }
        lock.lock();
        // Every bus answers now: a slow one, which the start may still be waiting on.
        workedAt = Clock::now();
        cpuAtWork = cpuTime(mainThreadClock);
    }
}

StartWatchdog::StartWatchdog() : state_(std::make_shared<State>())
{
    pthread_getcpuclockid(pthread_self(), &state_->mainThreadClock);
    state_->watching = startThread(
        state_->thread,
        [](void *state) -> void * {
            static_cast<State *>(state)->watch();
            return nullptr;
        },
        state_.get());
}

StartWatchdog::~StartWatchdog()
{
    stop();
}

bool StartWatchdog::isWatching() const
{
    return state_->watching;
}

void StartWatchdog::stop()
{
    if (!state_->watching) {
        return;
    }
    {
        const std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->changed.notify_all();
    }
    pthread_join(state_->thread, nullptr);
    state_->watching = false;
}

void StartWatchdog::waitingFor(std::string silence)
{
    const std::lock_guard lock(state_->mutex);
    state_->silence = std::move(silence);
    state_->lastSign = Clock::now();
}

void StartWatchdog::watchTheEventLoop()
{
    {
        const std::lock_guard lock(state_->mutex);
        state_->silence.clear();
        state_->loopRunning = true;
        state_->loopSince = state_->lastSign = Clock::now();
    }
    auto *beat = new QTimer(QCoreApplication::instance());
    beat->setInterval(lookEvery);
    QObject::connect(beat, &QTimer::timeout, beat, [this, beat] {
        bool over = false;
        {
            const std::lock_guard lock(state_->mutex);
            state_->lastSign = Clock::now();
            over = state_->lastSign - state_->loopSince >= patience;
        }
        if (over) {
            beat->deleteLater();
            stop();
        }
    });
    beat->start();
}

} // namespace startup
