#include "startup/standard_streams.h"

#include <cerrno>

#include <fcntl.h>

namespace startup {

void openClosedStandardStreams()
{
    for (int stream = 0; stream <= 2; ++stream) {
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number: this one, as those below are open.
            if (open("/dev/null", O_RDWR) != stream) {
                return;
            }
        }
    }
}

} // namespace startup
