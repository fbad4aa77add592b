#pragma once

#include "toolkit/random_generator.h"
#include "toolkit/widgets.h"

namespace rules {

struct FoodColourTask
{
    toolkit::Shape &food;
    toolkit::Shape &sample; // the help window's food sample
    toolkit::RandomGenerator &random;
};

// The food flickers among six colours; the help window's food sample follows it.
void runFoodColourTask(const FoodColourTask &task);

} // namespace rules
