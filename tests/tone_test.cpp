// The tone service against real ALSA, pointed by a configuration of the test's own
// at a file instead of a sound card, or at a card that does not exist.
#include "platform/alsa_tone.h"
#include "platform/square_wave.h"
#include "toolkit/testing/test_scheduler.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

namespace fs = std::filesystem;

int signChanges(const std::vector<std::int16_t> &samples, std::size_t from, std::size_t to)
{
    int changes = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) {
            ++changes;
        }
    }
    return changes;
}

struct WaveCase
{
    std::uint32_t frequency;
    std::uint32_t duration;
};

void PrintTo(const WaveCase &c, std::ostream *out)
{
    *out << c.frequency << " Hz for " << c.duration << " ms";
}

class SquareWaveTest : public ::testing::TestWithParam<WaveCase>
{
};

TEST_P(SquareWaveTest, HasTheFrequencyAndLengthAskedForAndStartsAndEndsQuietly)
{
    const auto [frequency, duration] = GetParam();
    const std::vector<std::int16_t> samples = platform::squareWave(frequency, duration);
    ASSERT_EQ(samples.size(), 48U * duration);
    const int halfPeriods = static_cast<int>(2 * frequency * duration / 1000);
    EXPECT_NEAR(signChanges(samples, 0, samples.size()), halfPeriods - 1, 1);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    const auto loudest = *std::max_element(samples.begin(), samples.end());
    EXPECT_GT(loudest, 8000);
}

INSTANTIATE_TEST_SUITE_P(Tones, SquareWaveTest,
                         ::testing::Values(WaveCase{100, 10}, WaveCase{700, 100},
                                           WaveCase{1000, 10}, WaveCase{50, 100},
                                           WaveCase{610, 50}),
                         [](const auto &testCase) {
                             return std::to_string(testCase.param.frequency) + "Hz" +
                                    std::to_string(testCase.param.duration) + "ms";
                         });

class AlsaToneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::signal(SIGPIPE, SIG_IGN); // as the program's start does
        folder = fs::temp_directory_path() / ("kolovrat-alsa-" + std::to_string(getpid()));
        fs::create_directories(folder);
        wave = folder / "tones.wav";
    }
    void TearDown() override
    {
        unsetenv("ALSA_CONFIG_PATH");
        snd_config_update_free_global();
        fs::remove_all(folder);
    }
    // The system's configuration, then ours making the default device `definition`.
    void useDefaultDevice(const std::string &definition)
    {
        const fs::path config = folder / "asound.conf";
        std::ofstream(config) << "pcm.!default { " << definition << " }\n";
        setenv("ALSA_CONFIG_PATH", ("/usr/share/alsa/alsa.conf:" + config.string()).c_str(), 1);
        snd_config_update_free_global();
    }
    void useWaveFile()
    {
        useDefaultDevice("type file slave.pcm \"null\" file \"" + wave.string() +
                         "\" format \"wav\"");
    }
    std::vector<std::int16_t> recordedSamples()
    {
        std::ifstream file(wave, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        constexpr std::size_t header = 44;
        std::vector<std::int16_t> samples(bytes.size() > header ? (bytes.size() - header) / 2 : 0);
        if (!samples.empty()) {
            std::memcpy(samples.data(), bytes.data() + header, samples.size() * 2);
        }
        return samples;
    }

    fs::path folder;
    fs::path wave;
    toolkit::testing::VirtualClock clock;
};

TEST_F(AlsaToneTest, PlaysSquareWavesIntoTheDefaultDeviceAndTakesTheirDuration)
{
    useWaveFile();
    {
        platform::AlsaTone tone(clock);
        tone.play(1000, 100);
        tone.play(100, 10);
        EXPECT_EQ(clock.now(), toolkit::Milliseconds(110));
    }
    // Each tone in turn, with only silence after it: the device is kept playing
    // silence between tones, never drained.
    const std::vector<std::int16_t> samples = recordedSamples();
    ASSERT_GE(samples.size(), 4800U + 480U);
    EXPECT_NEAR(signChanges(samples, 0, 4800), 199, 1);
    const auto second = std::find_if(samples.begin() + 4800, samples.end(),
                                     [](std::int16_t sample) { return sample != 0; });
    ASSERT_GE(samples.end() - second, 480);
    const auto from = static_cast<std::size_t>(second - samples.begin());
    EXPECT_NEAR(signChanges(samples, from, from + 480), 1, 1);
    EXPECT_TRUE(std::all_of(second + 480, samples.end(), [](std::int16_t s) { return s == 0; }));
}

TEST_F(AlsaToneTest, WithoutADeviceTheToneIsSilentButTakesItsTimeAndTheDeviceIsRetried)
{
    // A default device that names one nowhere defined, which ALSA complains of.
    useDefaultDevice("type plug slave.pcm \"nowhere\"");
    platform::AlsaTone tone(clock);
    ::testing::internal::CaptureStderr();
    tone.play(1000, 100);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), ""); // ALSA's complaint kept quiet
    EXPECT_EQ(clock.now(), toolkit::Milliseconds(100));

    useWaveFile(); // the device comes back
    tone.play(100, 10);
    EXPECT_FALSE(fs::exists(wave)) << "tried again at every tone";
    clock.sleepUntil(clock.now() + platform::AlsaTone::retryAfter);
    tone.play(1000, 100);
    EXPECT_TRUE(fs::exists(wave)) << "not tried again";
}

// Where no thread can be started for the device (a process short of address space),
// the tones are silent and take their time, as without a device.
TEST_F(AlsaToneTest, WithoutAThreadForTheDeviceTheToneIsSilentButTakesItsTime)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs address space of its own";
#else
    if (std::getenv("KOLOVRAT_EMULATOR") != nullptr) {
        GTEST_SKIP() << "an emulator keeps the address-space limit from its own process, and "
                        "cannot run the test program again";
    }
    useWaveFile();
    // In a process of its own, started afresh: a child forked from this one would
    // inherit the stacks that glibc keeps of the threads earlier tests ended, and start
    // the device's thread on one of them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto playWithoutRoomForAThread = [this] {
        // Room for no further thread stack: the next mapping of that size fails.
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        const rlim_t limit =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(getpagesize()) + 512 * 1024;
        const rlimit limits{limit, limit};
        setrlimit(RLIMIT_AS, &limits);
        platform::AlsaTone tone(clock);
        tone.play(1000, 100);
        std::exit(clock.now() == toolkit::Milliseconds(100) ? 0 : 2);
    };
    EXPECT_EXIT(playWithoutRoomForAThread(), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(wave)) << "nothing played";
#endif
}

TEST_F(AlsaToneTest, ADeviceThatGoesAwayMidGameChangesNothingButTheSound)
{
    // The device's reader takes a tenth of a second of sound, then goes away.
    useDefaultDevice("type file slave.pcm \"null\" file \"|head -c 9600 >/dev/null\" "
                     "format \"raw\"");
    platform::AlsaTone tone(clock);
    for (int beep = 0; beep < 30; ++beep) {
        const toolkit::Duration before = clock.now();
        tone.play(700, 100);
        ASSERT_EQ(clock.now() - before, toolkit::Milliseconds(100)) << beep;
        clock.sleepUntil(clock.now() + toolkit::Milliseconds(400));
    }
}

// Devices that never take their samples: a pipe nobody opens for reading (the file
// plugin then blocks in its open), and a reader that stops reading (writes block once
// the pipe is full). Each tone keeps the game's thread for its duration and the
// margin at most, on the real clock as well as on the game's.
TEST_F(AlsaToneTest, ADeviceThatNeverTakesTheSamplesKeepsTheGameWaitingNoLongerThanTheTone)
{
    const fs::path fifo = folder / "nobody-reads.raw";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string &file : {fifo.string(), std::string("|sleep 1")}) {
        useDefaultDevice("type file slave.pcm \"null\" file \"" + file + "\" format \"raw\"");
        platform::AlsaTone tone(clock);
        for (int beep = 0; beep < 12; ++beep) {
            const toolkit::Duration before = clock.now();
            const auto realBefore = std::chrono::steady_clock::now();
            tone.play(700, 100);
            const auto realTaken = std::chrono::steady_clock::now() - realBefore;
            EXPECT_EQ(clock.now() - before, toolkit::Milliseconds(100)) << file << beep;
            // The bound with room for a loaded machine; a stuck device would hold it for ever.
            EXPECT_LT(realTaken, toolkit::Milliseconds(100) + platform::AlsaTone::deviceMargin +
                                     toolkit::Milliseconds(400))
                << file << beep;
        }
    }
    // Lets the thread stuck in opening the pipe go on.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (reader >= 0) {
        close(reader);
    }
}

// A device whose open takes longer than the first tone and its margin (a sound server
// on a busy machine): that tone is played all the same, whole, once it is open.
TEST_F(AlsaToneTest, TheFirstToneWaitsForASlowOpenAndIsPlayedWhole)
{
    const fs::path fifo = folder / "opened-late.raw";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    useDefaultDevice("type file slave.pcm \"null\" file \"" + fifo.string() + "\" format \"raw\"");
    std::vector<std::int16_t> heard;
    std::thread reader([&] {
        std::this_thread::sleep_for(platform::AlsaTone::deviceMargin * 3);
        std::ifstream pipe(fifo, std::ios::binary);
        std::int16_t sample = 0;
        while (heard.size() < 4800 && pipe.read(reinterpret_cast<char *>(&sample), 2)) {
            heard.push_back(sample);
        }
    });
    {
        platform::AlsaTone tone(clock);
        tone.play(1000, 100);
        reader.join();
    }
    ASSERT_EQ(heard.size(), 4800U);
    EXPECT_NEAR(signChanges(heard, 0, heard.size()), 199, 1);
}

// A device that hangs for good (a sound server's plugin waiting for a reply that
// never comes) is given up at the next tone, which opens a working one; the threads
// left stuck in hung devices stay few however many tones find one.
TEST_F(AlsaToneTest, AHungDeviceIsGivenUpAndTheNextToneGetsAWorkingOne)
{
    const auto threads = [] {
        return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator{});
    };
    const fs::path fifo = folder / "nobody-reads.raw";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto useHungDevice = [&] {
        useDefaultDevice("type file slave.pcm \"null\" file \"" + fifo.string() +
                         "\" format \"raw\"");
    };
    {
        useHungDevice();
        platform::AlsaTone tone(clock);
        tone.play(700, 100);
        useWaveFile();
        tone.play(1000, 100);
    }
    EXPECT_NEAR(signChanges(recordedSamples(), 0, 4800), 199, 1);

    useHungDevice();
    const auto threadsBefore = threads();
    platform::AlsaTone tone(clock);
    for (int beep = 0; beep < 12; ++beep) {
        tone.play(700, 100);
        clock.sleepUntil(clock.now() + toolkit::Milliseconds(400));
    }
    EXPECT_LE(threads() - threadsBefore, 1 + platform::AlsaTone::mostGivenUp);
    // Lets the threads stuck in opening the pipe go on.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (reader >= 0) {
        close(reader);
    }
}

} // namespace
