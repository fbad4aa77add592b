#pragma once

class TForm1;

namespace rules {

// The parasite trails after its head, which steps towards the food; a catch moves the
// food and makes the parasite 2 ms faster, with no lower limit.
void runParasiteTask(TForm1 &form);

} // namespace rules
