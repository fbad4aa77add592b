#pragma once

#include <cstdint>

namespace toolkit {

// The speaker beep: returns once the tone has sounded for its whole duration.
class Tone
{
public:
    virtual ~Tone() = default;
    virtual void play(std::uint32_t frequencyHz, std::uint32_t durationMs) = 0;
};

} // namespace toolkit
