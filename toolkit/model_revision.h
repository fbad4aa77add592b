#pragma once

#include <cstdint>

namespace toolkit {

// Counts real changes of one program's model: its widgets, its timers and its game
// variables. A run of a polling task that changed nothing, with nothing changed since,
// would change nothing again, so the scheduler may leave such runs out (see Scheduler).
class ModelRevision
{
public:
    class Listener
    {
    public:
        virtual void beforeModelChange() = 0;
        virtual void afterModelChange() = 0;

    protected:
        ~Listener() = default;
    };

    ModelRevision() = default;
    ModelRevision(const ModelRevision &) = delete;
    ModelRevision &operator=(const ModelRevision &) = delete;

    std::uint64_t current() const { return revision_; }
    void changed();

    // The scheduler that judges the program's runs by this count; nullptr for none.
    void setListener(Listener *listener) { listener_ = listener; }

    // Changes made while one lives are read by no polling task, and wake none: the
    // food's flicker, ten times a second. The tests' scheduler finds a poller
    // that reads them after all.
    class UnreadByPollers
    {
    public:
        explicit UnreadByPollers(ModelRevision &revision) : revision_(revision)
        {
            ++revision_.unreadDepth_;
        }
        ~UnreadByPollers() { --revision_.unreadDepth_; }
        UnreadByPollers(const UnreadByPollers &) = delete;
        UnreadByPollers &operator=(const UnreadByPollers &) = delete;

    private:
        ModelRevision &revision_;
    };

private:
    std::uint64_t revision_ = 0;
    int unreadDepth_ = 0;
    Listener *listener_ = nullptr;
};

} // namespace toolkit
