#include "platform/alsa_tone.h"

#include "platform/square_wave.h"

#include <alsa/asoundlib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

using toolkit::Duration;
using toolkit::Milliseconds;

namespace {

constexpr unsigned bufferLatencyUs = 20'000;
// Written a piece at a time, so that a tone given up on stops at the next piece.
constexpr std::size_t framesPerWrite = toneSampleRate / 100;
constexpr auto pieceLength = std::chrono::milliseconds(10);
// After a tone the device is kept playing silence this long, longer than a sound
// server holds what it was given (PulseAudio's sinks up to 2 s): a device that runs
// dry is prepared again for the next tone, and a server then drops what it still
// held of the last one.
constexpr auto keptPlaying = std::chrono::milliseconds(3000);
// Silence is given as fast as the device takes it, as a server may take some way
// ahead, but no further ahead of real time, for a device that takes all at once.
constexpr auto aheadOfTime = std::chrono::milliseconds(200);

// ALSA reports its troubles on stderr; here a missing device is an ordinary case.
void quiet(const char *, int, const char *, int, const char *, ...) {}

enum class Written
{
    All,
    Full,
    Failed
};

} // namespace

// The device and the one tone being fed to it. Everything but `pcm` and
// `bufferFrames` is guarded by `mutex`; those belong to the feeding thread.
struct AlsaTone::Feeder
{
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    bool busy = false;      // a tone handed over and not finished
    bool abandoned = false; // the game stopped waiting for it: drop the rest
    bool failed = false;    // the last tone found no usable device
    bool deviceOpen = false;
    bool ended = false; // the thread has closed the device and returned
    std::uint32_t frequencyHz = 0;
    std::uint32_t durationMs = 0;
    // Set when the game gave this thread up; counted down as it ends.
    std::shared_ptr<std::atomic<int>> givenUp;
    snd_pcm_t *pcm = nullptr;
    snd_pcm_uframes_t bufferFrames = 0;

    void run();
    bool open();
    bool sound(std::uint32_t frequency, std::uint32_t duration, bool justOpened);
    Written writePiece(const std::int16_t *samples, std::size_t frames);
    void close();
};

void AlsaTone::Feeder::run()
{
    using std::chrono::steady_clock;
    std::unique_lock lock(mutex);
    // How far the device has been given sound, in real time, and how long after the
    // last tone it is kept playing.
    steady_clock::time_point givenUntil{};
    steady_clock::time_point silentUntil{};
    bool deviceFull = false;
    const auto toneOrStop = [this] { return stopping || busy; };
    for (;;) {
        const auto now = steady_clock::now();
        if (pcm != nullptr && !toneOrStop() && givenUntil < silentUntil) {
            const auto wakeAt = givenUntil > now + aheadOfTime ? givenUntil - aheadOfTime
                                : deviceFull                   ? now + pieceLength / 2
                                                               : now;
            if (wakeAt > now) {
                changed.wait_until(lock, wakeAt, toneOrStop);
                deviceFull = false;
                continue;
            }
            static const std::vector<std::int16_t> silence(framesPerWrite);
            lock.unlock();
            const Written written = writePiece(silence.data(), silence.size());
            if (written == Written::Failed) {
                close();
            }
            lock.lock();
            deviceOpen = pcm != nullptr;
            deviceFull = written == Written::Full;
            if (written == Written::All) {
                givenUntil = std::max(givenUntil, now) + pieceLength;
            }
            continue;
        }
        changed.wait(lock, toneOrStop);
        if (stopping) {
            break;
        }
        const std::uint32_t frequency = frequencyHz;
        const std::uint32_t duration = durationMs;
        lock.unlock();
        const bool wasOpen = pcm != nullptr;
        bool ok = wasOpen || open();
        const bool opened = pcm != nullptr;
        if (ok) {
            ok = sound(frequency, duration, !wasOpen);
        }
        if (!ok && opened) {
            close();
        }
        givenUntil =
            std::max(givenUntil, steady_clock::now()) + std::chrono::milliseconds(duration);
        silentUntil = givenUntil + keptPlaying;
        lock.lock();
        deviceOpen = pcm != nullptr;
        failed = !ok;
        busy = false;
        changed.notify_all();
    }
    lock.unlock();
    close();
    lock.lock();
    ended = true;
    if (givenUp) {
        --*givenUp;
    }
    changed.notify_all();
}

bool AlsaTone::Feeder::open()
{
    // Opened, and kept, without blocking: a busy device fails at once instead of
    // hanging, and a full one is waited for a piece at a time. (PulseAudio's plugin
    // switched to blocking afterwards takes no more samples after the first buffer.)
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        pcm = nullptr;
        return false;
    }
    // Some plugins still block here (a file plugin opening a pipe); only this thread waits.
    snd_pcm_uframes_t periodFrames = 0;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                           toneSampleRate, 1, bufferLatencyUs) < 0 ||
        snd_pcm_get_params(pcm, &bufferFrames, &periodFrames) < 0) {
        close();
        return false;
    }
    return true;
}

bool AlsaTone::Feeder::sound(std::uint32_t frequency, std::uint32_t duration, bool justOpened)
{
    // Still playing the last tone's end or the silence after it: this one follows.
    // After an underrun or an error the device is prepared again.
    const snd_pcm_state_t state = snd_pcm_state(pcm);
    if (state != SND_PCM_STATE_PREPARED && state != SND_PCM_STATE_RUNNING &&
        snd_pcm_prepare(pcm) < 0) {
        return false;
    }
    std::vector<std::int16_t> samples = squareWave(frequency, duration);
    // A tone shorter than the device's buffer is followed by silence up to it: the
    // device starts playing only with a full buffer, and PulseAudio, after the last
    // tone has played out, only once nearly the whole buffer is written again.
    samples.resize(std::max<std::size_t>(samples.size(), bufferFrames));
    std::size_t written = 0;
    bool late = false;
    while (written < samples.size()) {
        {
            const std::lock_guard lock(mutex);
            // The device did not keep up: what it has not taken is not played late.
            // A tone that waited for the device to open, on a busy machine longer
            // than the tone and its margin, is still played whole, a little late.
            late = late || (abandoned && justOpened && written == 0);
            if (abandoned && !late) {
                return snd_pcm_drop(pcm) >= 0 && snd_pcm_prepare(pcm) >= 0;
            }
        }
        const std::size_t frames = std::min(framesPerWrite, samples.size() - written);
        switch (writePiece(samples.data() + written, frames)) {
        case Written::All:
            written += frames;
            break;
        case Written::Full:
            snd_pcm_wait(pcm, static_cast<int>(pieceLength.count()));
            break;
        case Written::Failed:
            return false;
        }
    }
    // The device plays the rest out by itself. A drain would wait for it: through
    // PulseAudio for the server's whole latency, about two seconds, and through
    // PipeWire 0.3.65's plugin at times for ever.
    return true;
}

Written AlsaTone::Feeder::writePiece(const std::int16_t *samples, std::size_t frames)
{
    std::size_t written = 0;
    while (written < frames) {
        const snd_pcm_sframes_t done = snd_pcm_writei(pcm, samples + written, frames - written);
        if (done == -EAGAIN) {
            if (written == 0) {
                return Written::Full;
            }
            snd_pcm_wait(pcm, static_cast<int>(pieceLength.count()));
        } else if (done < 0) {
            if (snd_pcm_recover(pcm, static_cast<int>(done), 1) < 0) {
                return Written::Failed;
            }
        } else {
            written += static_cast<std::size_t>(done);
        }
    }
    return Written::All;
}

void AlsaTone::Feeder::close()
{
    if (pcm != nullptr) {
        snd_pcm_close(pcm);
        pcm = nullptr;
    }
}

AlsaTone::AlsaTone(toolkit::Clock &clock) : clock_(clock) {}

void AlsaTone::startFeeder()
{
    feederTried_ = true;
    snd_lib_error_set_handler(quiet); // before the thread opens a device
    auto feeder = std::make_shared<Feeder>();
    try {
        std::thread([feeder] { feeder->run(); }).detach();
        feeder_ = std::move(feeder);
    } catch (const std::system_error &) {
        // No thread to be had (short of memory or of the user's processes): the tones
        // are silent, as without a device, and take their time all the same.
    }
}

AlsaTone::~AlsaTone()
{
    if (!feeder_) {
        return;
    }
    // A thread stuck in the device ends with the process; one that is free closes the
    // device and ends now.
    std::unique_lock lock(feeder_->mutex);
    feeder_->stopping = true;
    feeder_->abandoned = true;
    feeder_->changed.notify_all();
    if (!feeder_->busy) {
        feeder_->changed.wait_for(lock, deviceMargin, [this] { return feeder_->ended; });
    }
}

void AlsaTone::giveUpFeeder()
{
    // The thread ends, and counts itself out, once its device lets it go.
    feeder_->stopping = true;
    feeder_->abandoned = true;
    feeder_->givenUp = givenUp_;
    ++*givenUp_;
    feeder_.reset();
    nextAttempt_ = Duration{0}; // not a missing device: the next tone opens another at once
}

void AlsaTone::play(std::uint32_t frequencyHz, std::uint32_t durationMs)
{
    const Duration end = clock_.now() + Milliseconds(durationMs);
    if (feeder_) {
        // Stuck with an earlier tone since the game stopped waiting for it: a device
        // that hangs (a server's plugin waiting for a reply that never comes) would
        // silence every later tone, so it is given up and another opened.
        const std::shared_ptr<Feeder> feeder = feeder_;
        const std::lock_guard lock(feeder->mutex);
        if (feeder->busy) {
            giveUpFeeder();
            feederTried_ = false;
        }
    }
    if (!feederTried_ && *givenUp_ < mostGivenUp) {
        startFeeder();
    }
    if (feeder_) {
        std::unique_lock lock(feeder_->mutex);
        Feeder &feeder = *feeder_;
        if (feeder.deviceOpen || clock_.now() >= nextAttempt_) {
            if (!feeder.deviceOpen) {
                nextAttempt_ = clock_.now() + retryAfter;
            }
            feeder.frequencyHz = frequencyHz;
            feeder.durationMs = durationMs;
            feeder.abandoned = false;
            feeder.busy = true;
            feeder.changed.notify_all();
            // Real time: the device plays in it, whatever clock the game runs on.
            const auto deadline =
                std::chrono::steady_clock::now() + Milliseconds(durationMs) + deviceMargin;
            if (!feeder.changed.wait_until(lock, deadline, [&] { return !feeder.busy; })) {
                feeder.abandoned = true;
            } else if (feeder.failed) {
                nextAttempt_ = clock_.now() + retryAfter;
            }
        }
    }
    // A device that took the samples faster than it plays them, or none at all:
    // the tone still takes its time.
    clock_.sleepUntil(end);
}

} // namespace platform
