#pragma once

namespace platform {

// Settings for the whole process, made once at the start of main before any thread
// exists, and nowhere else:
// - every thread shares one heap and has a small stack, so that a process short of
//   address space (ulimit -v) still has room for the threads that the program and Qt
//   start. A thread's own heap reserves 64 MB of address space, its default stack 8 MB;
// - a broken pipe is an error of the write, not the end of the process: a sound server
//   that goes away mid-tone.
void setUpProcess();

} // namespace platform
