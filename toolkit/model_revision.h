#pragma once

#include <cstdint>

namespace toolkit {

// Counts real changes of the model: widgets, timers and the game variables. A run of
// a polling task that changed nothing, with nothing changed since, would change
// nothing again, so the scheduler may leave such runs out (see Scheduler).
class ModelRevision
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void beforeModelChange() = 0;
        virtual void afterModelChange() = 0;
    };

    static std::uint64_t current() { return revision_; }
    static void changed();

    // Changes made while one lives are read by no polling task, and wake none: the
    // food's flicker, ten times a second. The scheduler's checking mode finds a poller
    // that reads them after all.
    class UnreadByPollers
    {
    public:
        UnreadByPollers() { ++unreadDepth_; }
        ~UnreadByPollers() { --unreadDepth_; }
        UnreadByPollers(const UnreadByPollers &) = delete;
        UnreadByPollers &operator=(const UnreadByPollers &) = delete;
    };

    // The live schedulers; the program has one, a test may have several in turn.
    static void addListener(Listener *listener);
    static void removeListener(Listener *listener);

private:
    static inline std::uint64_t revision_ = 0;
    static inline int unreadDepth_ = 0;
};

} // namespace toolkit
