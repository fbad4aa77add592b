#pragma once

#include "toolkit/clock.h"
#include "toolkit/tone.h"

#include <memory>

namespace toolkit {

// Tones on the sound card through ALSA's default device, which reaches PulseAudio or
// PipeWire where one runs. The device is opened once and kept. Without a usable
// device the game goes on silently with the same timing, and the device is tried
// again a few seconds later.
class AlsaTone final : public Tone
{
public:
    explicit AlsaTone(Clock &clock);
    ~AlsaTone() override;
    AlsaTone(const AlsaTone &) = delete;
    AlsaTone &operator=(const AlsaTone &) = delete;

    // Blocks until the tone has sounded for its whole duration, device or not.
    void play(std::uint32_t frequencyHz, std::uint32_t durationMs) override;

    bool isDeviceOpen() const;

    static constexpr Duration retryAfter = Milliseconds(5000);

private:
    struct Device;
    bool ensureDevice();
    bool sound(std::uint32_t frequencyHz, std::uint32_t durationMs);
    void closeDevice();

    Clock &clock_;
    std::unique_ptr<Device> device_;
    Duration nextAttempt_{0};
};

} // namespace toolkit
