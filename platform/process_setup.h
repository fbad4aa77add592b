#pragma once

namespace platform {

// Settings for the whole process, made once at the start of main before any thread
// exists, and nowhere else:
// - every thread has a small stack and, in a process short of address space
//   (ulimit -v), shares one heap, so that there is still room for the threads that
//   the program and Qt start. A thread's own heap reserves 64 MB of address space,
//   its default stack 8 MB. With no such limit there are two heaps: the first thread
//   started gets the second to itself (the one that loads the fonts' configuration
//   while Qt starts), and the threads after it share the two;
// - a broken pipe is an error of the write, not the end of the process: a sound server
//   that goes away mid-tone.
void setUpProcess();

} // namespace platform
