// Two programs in one process share nothing: what one changes neither counts in the
// other's model nor wakes the other's pollers.
#include "game_fixture.h"

namespace {

TEST(Program, TwoProgramsInOneProcessAreIndependent)
{
    GameHarness playing;
    GameHarness waiting;
    waiting.scheduler.checkPromises(nullptr); // runs left out, as in the program
    int settingsRuns = 0;
    waiting.form.Timer4.onTimer = [&settingsRuns, handler = waiting.form.Timer4.onTimer] {
        ++settingsRuns;
        handler();
    };
    waiting.advance(1000); // its windows settled: every poller idle
    const std::uint64_t revision = waiting.program.revision.current();
    settingsRuns = 0;

    playing.start();
    for (int ms = 0; ms < 3000; ++ms) {
        playing.advance(1);
        waiting.advance(1);
    }
    ASSERT_GT(playing.program.revision.current(), 20U);
    EXPECT_EQ(waiting.program.revision.current(), revision);
    EXPECT_EQ(settingsRuns, 0);
    EXPECT_TRUE(waiting.form.Button1.isEnabled());
}

} // namespace
