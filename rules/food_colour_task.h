#pragma once

class TForm1;
class TForm3;

namespace rules {

// The food flickers among six colours; the help window's food sample follows it.
void runFoodColourTask(TForm1 &form, TForm3 &help);

} // namespace rules
