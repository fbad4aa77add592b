#pragma once

#include "toolkit/random_generator.h"
#include "toolkit/widgets.h"

namespace rules {

struct FoodColorTask
{
    toolkit::Shape &food;
    toolkit::Shape &sample; // the help window's food sample
    toolkit::RandomGenerator &random;
};

// The food flickers among six colors; the help window's food sample follows it.
void runFoodColorTask(const FoodColorTask &task);

} // namespace rules
