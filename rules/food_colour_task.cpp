#include "rules/food_colour_task.h"

#include "toolkit/model_revision.h"

#include <array>

namespace rules {

namespace {

constexpr std::array<toolkit::Color, 6> foodColors{
    toolkit::clGreen, toolkit::clRed,    toolkit::clYellow,
    toolkit::clBlue,  toolkit::clPurple, toolkit::clBlack,
};

} // namespace

void runFoodColourTask(const FoodColourTask &task)
{
    task.random.reseed();
    toolkit::Shape &food = task.food;
    // No poller reads the food's colour: its flicker wakes none of them.
    const toolkit::ModelRevision::UnreadByPollers unread;
    food.setFillColor(foodColors[static_cast<std::size_t>(task.random.Random(6))]);
    task.sample.setFillColor(food.fillColor());
}

} // namespace rules
