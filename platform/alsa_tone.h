#pragma once

#include "toolkit/clock.h"
#include "toolkit/tone.h"

#include <atomic>
#include <memory>

namespace platform {

// Tones on the sound card through ALSA's default device, which reaches PulseAudio or
// PipeWire where one runs. The device is opened once and kept, and fed by a thread
// of its own: a device can block in its open or in a write for ever (a file plugin
// writing into a pipe nobody reads, a sound server's plugin that waits for a reply
// that never comes), and the game's thread waits for it no longer than the tone's
// duration and a small margin. The thread starts at the first tone, so that a game
// without tones takes none from the toolkit. Whatever the device does not take in
// that time is dropped. A tone's length is the game's own: the samples are handed
// over and left to play out, never drained, as a server's drain may take seconds or
// never return; the device then plays silence for a while, as a sound server drops
// what it still holds when a device that ran dry is prepared again. A thread still stuck when the
// next tone comes is given up, with its device, and the next tone opens a new one; only a few
// given-up threads are kept waiting at once. Without a usable device the game goes on silently with
// the same timing, and the device is tried again a few seconds later.
class AlsaTone final : public toolkit::Tone
{
public:
    explicit AlsaTone(toolkit::Clock &clock);
    ~AlsaTone() override;
    AlsaTone(const AlsaTone &) = delete;
    AlsaTone &operator=(const AlsaTone &) = delete;

    // Blocks until the tone has sounded for its whole duration, device or not.
    void play(std::uint32_t frequencyHz, std::uint32_t durationMs) override;

    static constexpr toolkit::Duration retryAfter = toolkit::Milliseconds(5000);
    // How much longer than its duration a tone may keep the game waiting for the device.
    static constexpr toolkit::Duration deviceMargin = toolkit::Milliseconds(100);
    // Threads stuck in a device and given up, still alive, beyond which tones are silent.
    static constexpr int mostGivenUp = 2;

private:
    struct Feeder;

    void startFeeder();
    void giveUpFeeder();

    toolkit::Clock &clock_;
    std::shared_ptr<Feeder> feeder_; // shared with the feeding thread, which may outlive us
    bool feederTried_ = false;
    // Given-up feeding threads still stuck in their device; each counts itself out.
    std::shared_ptr<std::atomic<int>> givenUp_ = std::make_shared<std::atomic<int>>(0);
    toolkit::Duration nextAttempt_{0};
};

} // namespace platform
