#pragma once

#include <QString>

namespace startup {

// Answers the messages after which Qt cannot go on: its fatal message (the platform
// refused, whatever the cause) and a thread it could not start, which it would wait
// for for good. The player reads one Czech sentence on standard error and the program
// ends with status 1, never with Qt's abort. Until platformStarted(), Qt's other
// messages are held: a refused platform's reasons join that sentence.
void answerQtMessages();

// The platform (Qt's name for it: "xcb", "wayland") is up: the messages held are
// printed, and from now on as they come. Those of the platforms Qt tried before it,
// which failed, are left out: the start went on.
void platformStarted(const QString &platform);

} // namespace startup
