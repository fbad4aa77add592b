#include "toolkit/scheduler.h"
#include "toolkit/testing/test_scheduler.h"
#include "toolkit/timer.h"
#include "toolkit/tracked.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using toolkit::Milliseconds;

class SchedulerTest : public ::testing::Test
{
protected:
    SchedulerTest() { scheduler.watch(&revision); }

    toolkit::testing::VirtualClock clock;
    toolkit::ModelRevision revision;
    toolkit::testing::TestScheduler scheduler{clock};
    std::vector<std::string> runs;

    // The scheduler's time: where the run takes place, however late the loop woke.
    std::int64_t nowMs() const
    {
        return std::chrono::duration_cast<Milliseconds>(scheduler.now()).count();
    }
    void advance(std::int64_t ms) { scheduler.runFor(Milliseconds(ms)); }
    // Records "name@ms" for every run.
    void record(toolkit::Timer &timer)
    {
        timer.onTimer = [this, &timer] {
            runs.push_back(timer.name() + "@" + std::to_string(nowMs()));
        };
    }
};

TEST_F(SchedulerTest, FiresEveryIntervalWhileOn)
{
    toolkit::Timer timer(scheduler, "t", 100, true);
    record(timer);
    advance(350);
    EXPECT_EQ(runs, (std::vector<std::string>{"t@100", "t@200", "t@300"}));
    timer.setEnabled(false);
    advance(1000);
    EXPECT_EQ(runs.size(), 3U);
}

TEST_F(SchedulerTest, SwitchingOnOrANewIntervalRestartsTheCountdownButRewritingDoesNot)
{
    toolkit::Timer timer(scheduler, "t", 100, false);
    record(timer);
    advance(30);
    timer.setEnabled(true); // due at 130
    advance(60);
    timer.setEnabled(true); // already on: no restart
    timer.setInterval(100); // same value: no restart
    advance(50);
    EXPECT_EQ(runs, (std::vector<std::string>{"t@130"}));
    advance(10);
    timer.setInterval(50); // new value at 150: due at 200
    advance(60);
    EXPECT_EQ(runs, (std::vector<std::string>{"t@130", "t@200"}));
}

TEST_F(SchedulerTest, IntervalZeroNeverFiresUntilANonZeroIntervalIsSet)
{
    toolkit::Timer timer(scheduler, "t", 0, true);
    record(timer);
    advance(10'000);
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(scheduler.nextDueTime().has_value());
    timer.setInterval(5);
    advance(5);
    EXPECT_EQ(runs, (std::vector<std::string>{"t@10005"}));
}

TEST_F(SchedulerTest, LongestIntervalIsHonouredInFull)
{
    toolkit::Timer timer(scheduler, "t", 4294967295U, true);
    record(timer);
    advance(4294967294);
    EXPECT_TRUE(runs.empty());
    advance(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"t@4294967295"}));
}

TEST_F(SchedulerTest, SameDueTimeRunsInTheOrderTheCountdownsBeganAndEarliestFirst)
{
    toolkit::Timer first(scheduler, "first", 10, true);
    toolkit::Timer second(scheduler, "second", 5, true);
    toolkit::Timer third(scheduler, "third", 7, false);
    toolkit::Timer switcher(scheduler, "switcher", 3, true);
    record(first);
    record(second);
    record(third);
    // Switched on later than the others, in one handler: due with them, it comes last.
    switcher.onTimer = [&] {
        third.setInterval(7);
        third.setEnabled(true);
        switcher.setEnabled(false);
    };
    advance(10);
    EXPECT_EQ(runs, (std::vector<std::string>{"second@5", "first@10", "second@10", "third@10"}));
}

TEST_F(SchedulerTest, TieRanksOrderTimersDueTogetherAndCountdownsOrderOneRank)
{
    toolkit::Timer first(scheduler, "first", 5, true);
    toolkit::Timer second(scheduler, "second", 5, true);
    toolkit::Timer other(scheduler, "other", 5, true);
    record(first);
    record(second);
    record(other);
    scheduler.setTieRank(other, -1);
    advance(5);
    scheduler.setTieRank(first, -2); // the latest rank holds
    scheduler.setTieRank(second, -2);
    advance(5);
    EXPECT_EQ(runs, (std::vector<std::string>{"other@5", "first@5", "second@5", "first@10",
                                              "second@10", "other@10"}));
}

TEST_F(SchedulerTest, PeriodsMissedBehindABlockingHandlerAreSkippedAndTheRhythmKept)
{
    toolkit::Timer clockTick(scheduler, "tick", 100, true);
    toolkit::Timer blocker(scheduler, "block", 250, true);
    record(clockTick);
    blocker.onTimer = [this, &blocker] {
        clock.sleepUntil(clock.now() + Milliseconds(330));
        blocker.setEnabled(false);
    };
    advance(700);
    // Blocked from 250 to 580: the ticks due at 300, 400 and 500 come once, at 580.
    EXPECT_EQ(runs, (std::vector<std::string>{"tick@100", "tick@200", "tick@580", "tick@600",
                                              "tick@700"}));
}

TEST_F(SchedulerTest, ANestedLoopRunsTimersIncludingTheOneWaitingInIt)
{
    toolkit::Timer waiting(scheduler, "waiting", 10, true);
    toolkit::Timer other(scheduler, "other", 4, true);
    record(other);
    int depth = 0;
    waiting.onTimer = [&] {
        runs.push_back("waiting@" + std::to_string(nowMs()) + " depth " + std::to_string(depth));
        if (depth++ == 0) {
            scheduler.runFor(Milliseconds(12)); // a modal box open for 12 ms
        }
        --depth;
    };
    advance(10);
    EXPECT_EQ(runs,
              (std::vector<std::string>{"other@4", "other@8", "waiting@10 depth 0", "other@12",
                                        "other@16", "waiting@20 depth 1", "other@20"}));
}

// A loop that wakes late makes the runs it owes, each at its own time, and keeps the
// rhythm; only what lies further back than the lateness it makes up for is missed.
TEST_F(SchedulerTest, ALateWakeMakesTheRunsItOwesInTheirPlaces)
{
    toolkit::Timer timer(scheduler, "t", 10, true);
    record(timer);
    toolkit::Timer started(scheduler, "started", 100, false);
    timer.onTimer = [&, record = timer.onTimer] {
        record();
        started.setEnabled(true); // counts from the run's own time
    };
    clock.sleepUntil(Milliseconds(25));
    scheduler.runDue();
    EXPECT_EQ(runs, (std::vector<std::string>{"t@10", "t@20"}));
    EXPECT_EQ(toolkit::testing::TestScheduler::dueTime(started), Milliseconds(110));
    EXPECT_EQ(scheduler.nextDueTime(), Milliseconds(30));

    runs.clear();
    clock.sleepUntil(Milliseconds(60) + toolkit::Scheduler::maximumLateness);
    scheduler.runDue();
    EXPECT_EQ(runs, (std::vector<std::string>{"t@60", "t@70", "t@80"}));
}

} // namespace

namespace {

// A poller that copies `source` into `copy`: it reads only the model.
class IdleRunsTest : public SchedulerTest
{
protected:
    toolkit::Tracked<int> source{revision};
    toolkit::Tracked<int> copy{revision};
    int runsOfPoller = 0;
};

TEST_F(IdleRunsTest, AnIdlePollerIsNoReasonToWakeUp)
{
    toolkit::Timer poller(scheduler, "poller", 1, true, toolkit::TimerPromise::ReadsOnlyTheModel);
    poller.onTimer = [&] {
        ++runsOfPoller;
        copy = source.get();
    };
    toolkit::Timer slow(scheduler, "slow", 100, true);
    advance(2);
    EXPECT_EQ(runsOfPoller, 1); // the first run changed nothing
    EXPECT_EQ(scheduler.nextDueTime(), Milliseconds(100));
    advance(998);
    EXPECT_EQ(runsOfPoller, 1);

    source = 7; // from outside any handler, at 1000 ms: the run due now has been made
    EXPECT_EQ(scheduler.nextDueTime(), Milliseconds(1001));
    advance(1);
    EXPECT_EQ(copy, 7);
    advance(10);
    EXPECT_EQ(runsOfPoller, 3); // the copy, then one run to show it changed nothing more

    // Between two wake-ups of a real event loop: runs due up to a change from outside
    // count as made, and the poller wakes for the next one.
    clock.sleepUntil(Milliseconds(1500));
    source = 8;
    EXPECT_EQ(toolkit::testing::TestScheduler::dueTime(poller), Milliseconds(1501));
}

TEST_F(IdleRunsTest, AChangeByAHandlerIsSeenAtTheSameInstantByPollersCreatedAfterIt)
{
    toolkit::Timer before(scheduler, "before", 1, true, toolkit::TimerPromise::ReadsOnlyTheModel);
    toolkit::Timer changer(scheduler, "changer", 50, true);
    toolkit::Timer after(scheduler, "after", 1, true, toolkit::TimerPromise::ReadsOnlyTheModel);
    std::vector<std::string> copies;
    toolkit::Tracked<int> copyOfBefore(revision);
    for (auto [poller, target] : {std::pair{&before, &copyOfBefore}, std::pair{&after, &copy}}) {
        poller->onTimer = [&, poller, target] {
            if (*target != source.get()) {
                *target = source.get();
                copies.push_back(poller->name() + "@" + std::to_string(nowMs()));
            }
        };
    }
    changer.onTimer = [&] { source += 1; };
    advance(120);
    // As if every run were made: at 50 "before" ran ahead of the change, "after" behind it.
    EXPECT_EQ(copies,
              (std::vector<std::string>{"after@50", "before@51", "after@100", "before@101"}));
}

// Movement, referee and wall guard as START sets them up, switched on a few
// microseconds apart: however late the loop wakes, the pollers see each step in the
// same order with idle runs left out as with every run made.
TEST(IdleRunsLateWakes, PollersSeeEachChangeInTheSameOrderAsWithEveryRunMade)
{
    auto play = [](bool leaveOut, toolkit::Duration lateness) {
        toolkit::testing::VirtualClock clock;
        toolkit::ModelRevision revision;
        toolkit::testing::TestScheduler scheduler(clock);
        scheduler.watch(&revision);
        scheduler.setLeavesOutIdleRuns(leaveOut);
        scheduler.setWakeLateness(lateness);
        toolkit::Tracked<int> steps(revision);
        std::vector<std::string> seen;
        toolkit::Timer movement(scheduler, "movement", 500, false);
        toolkit::Timer referee(scheduler, "referee", 1, false,
                               toolkit::TimerPromise::ReadsOnlyTheModel);
        toolkit::Timer guard(scheduler, "guard", 1, false,
                             toolkit::TimerPromise::ReadsOnlyTheModel);
        std::vector<toolkit::Tracked<int>> copies(2, toolkit::Tracked<int>(revision));
        movement.onTimer = [&] { steps += 1; };
        for (auto [poller, copy] :
             {std::pair{&referee, &copies[0]}, std::pair{&guard, &copies[1]}}) {
            poller->onTimer = [&, poller, copy] {
                if (*copy != steps.get()) {
                    *copy = steps.get();
                    seen.push_back(poller->name() + " " + std::to_string(steps.get()) + " @" +
                                   std::to_string(scheduler.now().count()));
                }
            };
        }
        scheduler.runFor(Milliseconds(7));
        for (toolkit::Timer *timer : {&referee, &movement, &guard}) {
            timer->setEnabled(true);
            clock.sleepUntil(clock.now() + toolkit::Duration(20));
        }
        scheduler.runFor(Milliseconds(2600));
        return seen;
    };
    for (const toolkit::Duration lateness :
         {toolkit::Duration(0), toolkit::Duration(50), toolkit::Duration(300),
          toolkit::Duration(Milliseconds(2))}) {
        const auto everyRun = play(false, lateness);
        EXPECT_EQ(everyRun.size(), 10U);
        EXPECT_EQ(play(true, lateness), everyRun) << "woken " << lateness.count() << " µs late";
        EXPECT_EQ(everyRun, play(false, toolkit::Duration(0))) << "lateness changes nothing";
    }
}

TEST_F(IdleRunsTest, EveryRunIsMadeWhenLeavingOutIsOff)
{
    scheduler.setLeavesOutIdleRuns(false);
    toolkit::Timer poller(scheduler, "poller", 1, true, toolkit::TimerPromise::ReadsOnlyTheModel);
    poller.onTimer = [&] { ++runsOfPoller; };
    advance(500);
    EXPECT_EQ(runsOfPoller, 500);
}

// The checking mode makes the runs it would leave out, and names a timer whose run
// changed the model although its last run and everything since changed nothing.
TEST_F(IdleRunsTest, TheCheckingModeNamesAPollerThatBreaksItsPromise)
{
    std::vector<std::string> broken;
    scheduler.checkPromises([&](const toolkit::Timer &timer) { broken.push_back(timer.name()); });
    int outsideTheModel = 0; // what a poller must not read: nothing tells when it changes
    toolkit::Timer honest(scheduler, "honest", 1, true, toolkit::TimerPromise::ReadsOnlyTheModel);
    honest.onTimer = [&] {
        ++runsOfPoller;
        copy = source.get();
    };
    toolkit::Timer cheat(scheduler, "cheat", 1, true, toolkit::TimerPromise::ReadsOnlyTheModel);
    toolkit::Tracked<int> copyOfOutside(revision);
    cheat.onTimer = [&] { copyOfOutside = outsideTheModel; };
    advance(100);
    EXPECT_EQ(runsOfPoller, 100); // every run made
    EXPECT_TRUE(broken.empty());

    outsideTheModel = 5;
    advance(10);
    EXPECT_EQ(broken, (std::vector<std::string>{"cheat"}));
}

} // namespace
