#pragma once

#include "toolkit/model_revision.h"

#include <utility>

namespace toolkit {

// A model value outside the widgets (a game variable): writing a different value
// counts as a change of the model, writing the same one does nothing.
template <typename T> class Tracked
{
public:
    Tracked() = default;
    Tracked(T value) : value_(std::move(value)) {}

    const T &get() const { return value_; }
    operator const T &() const { return value_; }

    Tracked &operator=(const T &value)
    {
        if (!(value_ == value)) {
            ModelRevision::changed();
            value_ = value;
        }
        return *this;
    }
    Tracked &operator+=(const T &step) { return *this = static_cast<T>(value_ + step); }
    Tracked &operator-=(const T &step) { return *this = static_cast<T>(value_ - step); }

    template <typename U> friend bool operator==(const Tracked &a, const U &b)
    {
        return a.value_ == b;
    }

private:
    T value_{};
};

} // namespace toolkit
