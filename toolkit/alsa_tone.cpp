#include "toolkit/alsa_tone.h"

#include "toolkit/square_wave.h"

#include <alsa/asoundlib.h>

#include <csignal>

namespace toolkit {

namespace {

constexpr unsigned bufferLatencyUs = 20'000;

// ALSA reports its troubles on stderr; here a missing device is an ordinary case.
void quiet(const char *, int, const char *, int, const char *, ...) {}

} // namespace

struct AlsaTone::Device
{
    snd_pcm_t *pcm = nullptr;
};

AlsaTone::AlsaTone(Clock &clock) : clock_(clock)
{
    snd_lib_error_set_handler(quiet);
    // A sound server or pipe that goes away mid-tone must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
}

AlsaTone::~AlsaTone()
{
    closeDevice();
}

bool AlsaTone::isDeviceOpen() const
{
    return device_ != nullptr;
}

void AlsaTone::play(std::uint32_t frequencyHz, std::uint32_t durationMs)
{
    const Duration end = clock_.now() + Milliseconds(durationMs);
    if (ensureDevice() && !sound(frequencyHz, durationMs)) {
        closeDevice();
        nextAttempt_ = clock_.now() + retryAfter;
    }
    // A device that took the samples faster than it plays them, or none at all:
    // the tone still takes its time.
    clock_.sleepUntil(end);
}

bool AlsaTone::ensureDevice()
{
    if (device_) {
        return true;
    }
    if (clock_.now() < nextAttempt_) {
        return false;
    }
    nextAttempt_ = clock_.now() + retryAfter;
    snd_pcm_t *pcm = nullptr;
    // Opened without blocking, so a busy device fails at once instead of hanging.
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        return false;
    }
    if (snd_pcm_nonblock(pcm, 0) < 0 ||
        snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                           toneSampleRate, 1, bufferLatencyUs) < 0) {
        snd_pcm_close(pcm);
        return false;
    }
    device_ = std::make_unique<Device>();
    device_->pcm = pcm;
    return true;
}

bool AlsaTone::sound(std::uint32_t frequencyHz, std::uint32_t durationMs)
{
    snd_pcm_t *pcm = device_->pcm;
    if (snd_pcm_state(pcm) != SND_PCM_STATE_PREPARED && snd_pcm_prepare(pcm) < 0) {
        return false;
    }
    const std::vector<std::int16_t> samples = squareWave(frequencyHz, durationMs);
    std::size_t written = 0;
    while (written < samples.size()) {
        snd_pcm_sframes_t frames =
            snd_pcm_writei(pcm, samples.data() + written, samples.size() - written);
        if (frames < 0) {
            frames = snd_pcm_recover(pcm, static_cast<int>(frames), 1);
            if (frames < 0) {
                return false;
            }
            continue;
        }
        written += static_cast<std::size_t>(frames);
    }
    // Returns once the last sample has been played.
    return snd_pcm_drain(pcm) >= 0;
}

void AlsaTone::closeDevice()
{
    if (device_) {
        snd_pcm_close(device_->pcm);
        device_.reset();
    }
}

} // namespace toolkit
