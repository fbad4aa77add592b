#include "rules/food_colour_task.h"

#include "main_window/program.h"

#include <array>

namespace rules {

namespace {

constexpr std::array<toolkit::Color, 6> foodColors{
    toolkit::clGreen, toolkit::clRed,    toolkit::clYellow,
    toolkit::clBlue,  toolkit::clPurple, toolkit::clBlack,
};

} // namespace

void runFoodColourTask(TForm1 &form, TForm3 &help)
{
    toolkit::RandomGenerator &random = form.program().random;
    random.reseed();
    toolkit::Shape &food = form.pieces.food();
    // No poller reads the food's colour: its flicker wakes none of them.
    const toolkit::ModelRevision::UnreadByPollers unread;
    food.setFillColor(foodColors[static_cast<std::size_t>(random.Random(6))]);
    help.Shape0.setFillColor(food.fillColor());
}

} // namespace rules
