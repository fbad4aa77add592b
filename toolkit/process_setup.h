#pragma once

namespace toolkit {

// Settings for the whole process, made once at the start of main before any thread
// exists: every thread shares one heap and has a small stack, so that a process short
// of address space (ulimit -v) still has room for the threads that the program and Qt
// start. A thread's own heap reserves 64 MB of address space, its default stack 8 MB.
void setUpProcess();

} // namespace toolkit
