#include "toolkit/model_revision.h"

namespace toolkit {

void ModelRevision::changed()
{
    if (unreadDepth_ > 0) {
        return;
    }
    // The listener judges idle timers against the old count, so it must be called before the
    // increment.
    if (listener_ != nullptr) {
        listener_->beforeModelChange();
    }
    ++revision_;
    if (listener_ != nullptr) {
        listener_->afterModelChange();
    }
}

} // namespace toolkit
