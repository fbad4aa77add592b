#pragma once

namespace startup {

// Opens on /dev/null whichever of the standard input, output and error is closed (as
// some launchers start programs): else the first file or socket opened takes its
// number, and a warning meant for the terminal is written into the X connection.
void openClosedStandardStreams();

} // namespace startup
