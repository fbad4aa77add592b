#pragma once

#include <dlfcn.h>

namespace platform {

// `name` looked up in a library opened with dlopen, as the function it names.
template <typename Function>
bool resolveFunction(void *library, Function &function, const char *name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace platform
