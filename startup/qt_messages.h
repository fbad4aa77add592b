#pragma once

namespace startup {

// Answers the messages after which Qt cannot go on: its fatal message (the platform
// refused, whatever the cause) and a thread it could not start, which it would wait
// for for good. The player reads one Czech sentence on standard error and the program
// ends with status 1, never with Qt's abort. Until platformStarted(), Qt's other
// messages are held: a refused platform's reasons join that sentence.
void answerQtMessages();

// The platform is up: the messages held are printed, and from now on as they come.
void platformStarted();

} // namespace startup
