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

// ALSA reports its troubles on stderr; here a missing device is an ordinary case.
void quiet(const char *, int, const char *, int, const char *, ...) {}

} // namespace

// The device and the one tone being fed to it. Everything but `pcm` is guarded by
// `mutex`; `pcm` belongs to the feeding thread.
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
    snd_pcm_t *pcm = nullptr;

    void run();
    bool open();
    bool sound(std::uint32_t frequency, std::uint32_t duration);
    void close();
};

void AlsaTone::Feeder::run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || busy; });
        if (stopping) {
            break;
        }
        const std::uint32_t frequency = frequencyHz;
        const std::uint32_t duration = durationMs;
        lock.unlock();
        bool ok = pcm != nullptr || open();
        const bool opened = pcm != nullptr;
        if (ok) {
            ok = sound(frequency, duration);
        }
        if (!ok && opened) {
            close();
        }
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
    changed.notify_all();
}

bool AlsaTone::Feeder::open()
{
    // Opened without blocking, so a busy device fails at once instead of hanging.
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        pcm = nullptr;
        return false;
    }
    // Some plugins still block here (a file plugin opening a pipe); only this thread waits.
    if (snd_pcm_nonblock(pcm, 0) < 0 ||
        snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                           toneSampleRate, 1, bufferLatencyUs) < 0) {
        close();
        return false;
    }
    return true;
}

bool AlsaTone::Feeder::sound(std::uint32_t frequency, std::uint32_t duration)
{
    if (snd_pcm_state(pcm) != SND_PCM_STATE_PREPARED && snd_pcm_prepare(pcm) < 0) {
        return false;
    }
    const std::vector<std::int16_t> samples = squareWave(frequency, duration);
    std::size_t written = 0;
    while (written < samples.size()) {
        {
            const std::lock_guard lock(mutex);
            if (abandoned) {
                // The device did not keep up: what it has not taken is not played late.
                snd_pcm_drop(pcm);
                return true;
            }
        }
        const std::size_t frames = std::min(framesPerWrite, samples.size() - written);
        snd_pcm_sframes_t done = snd_pcm_writei(pcm, samples.data() + written, frames);
        if (done < 0) {
            done = snd_pcm_recover(pcm, static_cast<int>(done), 1);
            if (done < 0) {
                return false;
            }
            continue;
        }
        written += static_cast<std::size_t>(done);
    }
    // Returns once the last sample has been played.
    return snd_pcm_drain(pcm) >= 0;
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

bool AlsaTone::isDeviceOpen() const
{
    if (!feeder_) {
        return false;
    }
    const std::lock_guard lock(feeder_->mutex);
    return feeder_->deviceOpen;
}

void AlsaTone::play(std::uint32_t frequencyHz, std::uint32_t durationMs)
{
    const Duration end = clock_.now() + Milliseconds(durationMs);
    if (!feederTried_) {
        startFeeder();
    }
    if (feeder_) {
        std::unique_lock lock(feeder_->mutex);
        Feeder &feeder = *feeder_;
        // Still stuck with an earlier tone: this one is silent.
        if (!feeder.busy && (feeder.deviceOpen || clock_.now() >= nextAttempt_)) {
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
