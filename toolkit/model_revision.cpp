#include "toolkit/model_revision.h"

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

std::vector<ModelRevision::Listener *> &listeners()
{
    static std::vector<ModelRevision::Listener *> all;
    return all;
}

} // namespace

void ModelRevision::changed()
{
    if (unreadDepth_ > 0) {
        return;
    }
    for (Listener *listener : listeners()) {
        listener->beforeModelChange();
    }
    ++revision_;
    for (Listener *listener : listeners()) {
        listener->afterModelChange();
    }
}

void ModelRevision::addListener(Listener *listener)
{
    listeners().push_back(listener);
}

void ModelRevision::removeListener(Listener *listener)
{
    std::erase(listeners(), listener);
}

} // namespace toolkit
