/*
 * Builds the samples in one pass: the sign comes from the half period, the size from the distance
 * to the nearer end.
 */
#include "platform/square_wave.h"

#include <algorithm>

namespace platform {

namespace {

constexpr double amplitude = 0.3 * 32767;

} // namespace

std::vector<std::int16_t> squareWave(std::uint32_t frequencyHz, std::uint32_t durationMs,
                                     unsigned sampleRate)
{
    // Widened before multiplying, so the product cannot overflow: 10 ms at 48000 Hz gives 480
    // samples.
    const std::uint64_t count = std::uint64_t{sampleRate} * durationMs / 1000;
    // Capped at half so the ramps never overlap; for a single sample it is 0, and neither division
    // below runs.
    const std::uint64_t ramp = std::min<std::uint64_t>(sampleRate / 1000, count / 2);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        // Which half period sample i falls in, counted exactly in integers.
        const bool high = (i * frequencyHz * 2 / sampleRate) % 2 == 0;
        double gain = 1.0;
        if (i < ramp) {
            gain = static_cast<double>(i) / static_cast<double>(ramp);
        } else if (count - 1 - i < ramp) {
            // Counts down to gain 0 at the last sample.
            gain = static_cast<double>(count - 1 - i) / static_cast<double>(ramp);
        }
        samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>((high ? amplitude : -amplitude) * gain);
    }
    return samples;
}

} // namespace platform
