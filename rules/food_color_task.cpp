#include "rules/food_color_task.h"

#include "toolkit/model_revision.h"

#include <array>

namespace rules {

namespace {

constexpr std::array<toolkit::Color, 6> foodColors{
    toolkit::clGreen, toolkit::clRed,    toolkit::clYellow,
    toolkit::clBlue,  toolkit::clPurple, toolkit::clBlack,
};

} // namespace

void runFoodColorTask(const FoodColorTask &task)
{
    task.random.reseed();
    toolkit::Shape &food = task.food;
    // No poller reads the food's color: its flicker wakes none of them.
    const toolkit::ModelRevision::UnreadByPollers unread(food.modelRevision());
    food.setFillColor(foodColors[static_cast<std::size_t>(task.random.Random(6))]);
    task.sample.setFillColor(food.fillColor());
}

} // namespace rules
