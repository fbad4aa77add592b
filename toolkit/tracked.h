#pragma once

#include "toolkit/model_revision.h"

#include <utility>

namespace toolkit {

// A model value outside the widgets (a game variable): writing a different value
// counts as a change of its program's model, writing the same one does nothing.
template <typename T> class Tracked
{
public:
    explicit Tracked(ModelRevision &revision, T value = T{})
        : revision_(&revision), value_(std::move(value))
    {
    }

    const T &get() const { return value_; }
    operator const T &() const { return value_; }

    Tracked &operator=(const T &value)
    {
        if (!(value_ == value)) {
            revision_->changed();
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
    ModelRevision *revision_;
    T value_{};
};

} // namespace toolkit
