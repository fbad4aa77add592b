#pragma once

#include <cstdint>
#include <vector>

namespace platform {

inline constexpr unsigned toneSampleRate = 48000;

// A speaker-like beep: a square wave of the given frequency and length, mono 16-bit,
// with a 1 ms ramp at each end so it starts and stops without a click.
std::vector<std::int16_t> squareWave(std::uint32_t frequencyHz, std::uint32_t durationMs,
                                     unsigned sampleRate = toneSampleRate);

} // namespace platform
