#pragma once

#include "toolkit/clock.h"
#include "toolkit/tone.h"

#include <memory>

namespace platform {

// Tones on the sound card through ALSA's default device, which reaches PulseAudio or
// PipeWire where one runs. The device is opened once and kept, and fed by a thread
// of its own: a device can block in its open or in a write for ever (a file plugin
// writing into a pipe nobody reads), and the game's thread waits for it no longer
// than the tone's duration and a small margin. The thread starts at the first tone,
// so that a game without tones takes none from the toolkit. Whatever the device does not take in
// that time is dropped. Without a usable device the game goes on silently with the
// same timing, and the device is tried again a few seconds later.
class AlsaTone final : public toolkit::Tone
{
public:
    explicit AlsaTone(toolkit::Clock &clock);
    ~AlsaTone() override;
    AlsaTone(const AlsaTone &) = delete;
    AlsaTone &operator=(const AlsaTone &) = delete;

    // Blocks until the tone has sounded for its whole duration, device or not.
    void play(std::uint32_t frequencyHz, std::uint32_t durationMs) override;

    bool isDeviceOpen() const;

    static constexpr toolkit::Duration retryAfter = toolkit::Milliseconds(5000);
    // How much longer than its duration a tone may keep the game waiting for the device.
    static constexpr toolkit::Duration deviceMargin = toolkit::Milliseconds(100);

private:
    struct Feeder;

    void startFeeder();

    toolkit::Clock &clock_;
    std::shared_ptr<Feeder> feeder_; // shared with the feeding thread, which may outlive us
    bool feederTried_ = false;
    toolkit::Duration nextAttempt_{0};
};

} // namespace platform
