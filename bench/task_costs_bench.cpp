// What one run of each 1 ms task and of the 100 ms validator costs on the model, in
// the state in which it runs most: nothing to do but rewrite what is already there.
#include "bench_harness.h"

#include <benchmark/benchmark.h>

namespace {

// A game in progress with every option on.
std::unique_ptr<BenchHarness> gameInProgress()
{
    auto harness = std::make_unique<BenchHarness>();
    TForm1 &form = harness->program.Form1;
    for (toolkit::CheckBox *option :
         {&form.CheckBox2, &form.CheckBox3, &form.CheckBox4, &form.CheckBox5}) {
        option->setChecked(true);
    }
    harness->scheduler.runFor(toolkit::Milliseconds(5));
    form.Button1.click();
    harness->scheduler.runFor(toolkit::Milliseconds(3000));
    return harness;
}

void Referee(benchmark::State &state)
{
    auto harness = gameInProgress();
    for (auto _ : state) {
        harness->program.Form1.Timer2Timer();
    }
}
BENCHMARK(Referee);

void WallGuard(benchmark::State &state)
{
    auto harness = gameInProgress();
    for (auto _ : state) {
        harness->program.Form1.Timer7Timer();
    }
}
BENCHMARK(WallGuard);

void SettingsPoller(benchmark::State &state)
{
    BenchHarness harness;
    harness.scheduler.runFor(toolkit::Milliseconds(5));
    for (auto _ : state) {
        harness.program.Form1.Timer4Timer();
    }
}
BENCHMARK(SettingsPoller);

void ParasiteSettingsPoller(benchmark::State &state)
{
    BenchHarness harness;
    harness.scheduler.runFor(toolkit::Milliseconds(5));
    for (auto _ : state) {
        harness.program.Form2.Timer1Timer();
    }
}
BENCHMARK(ParasiteSettingsPoller);

void BindingValidator(benchmark::State &state)
{
    BenchHarness harness;
    harness.scheduler.runFor(toolkit::Milliseconds(150));
    for (auto _ : state) {
        harness.program.Form4.Timer1Timer();
    }
}
BENCHMARK(BindingValidator);

// A second of the idle program before the first game, as the scheduler runs it.
void IdleSecond(benchmark::State &state)
{
    BenchHarness harness;
    harness.scheduler.setLeavesOutIdleRuns(state.range(0) != 0);
    for (auto _ : state) {
        harness.scheduler.runFor(toolkit::Milliseconds(1000));
    }
    state.SetLabel(state.range(0) != 0 ? "idle runs left out" : "every run made");
}
BENCHMARK(IdleSecond)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
