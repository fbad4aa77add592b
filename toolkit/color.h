#pragma once

#include <cstdint>

namespace toolkit {

// Colors that the desktop's color scheme decides; the front end resolves them.
enum class SystemColor : std::uint8_t
{
    None,
    ButtonFace, // clBtnFace
    Window,     // clWindow: ordinary edit background
    HotLight,   // clHotLight: hot-tracked items
    Background, // clBackground: the desktop background
};

// Either a fixed RGB value or a system color. Equality is identity, so writing the
// same system color twice is an unchanged write even if the scheme changed meanwhile.
struct Color
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    SystemColor system = SystemColor::None;

    static constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        return Color{r, g, b, SystemColor::None};
    }
    static constexpr Color fromSystem(SystemColor which) { return Color{0, 0, 0, which}; }
    constexpr bool isSystem() const { return system != SystemColor::None; }

    friend constexpr bool operator==(const Color &, const Color &) = default;
};

inline constexpr Color clBlack = Color::rgb(0, 0, 0);
inline constexpr Color clMaroon = Color::rgb(128, 0, 0);
inline constexpr Color clGreen = Color::rgb(0, 128, 0);
inline constexpr Color clOlive = Color::rgb(128, 128, 0);
inline constexpr Color clNavy = Color::rgb(0, 0, 128);
inline constexpr Color clPurple = Color::rgb(128, 0, 128);
inline constexpr Color clGray = Color::rgb(128, 128, 128);
inline constexpr Color clRed = Color::rgb(255, 0, 0);
inline constexpr Color clLime = Color::rgb(0, 255, 0);
inline constexpr Color clYellow = Color::rgb(255, 255, 0);
inline constexpr Color clBlue = Color::rgb(0, 0, 255);
inline constexpr Color clFuchsia = Color::rgb(255, 0, 255);
inline constexpr Color clAqua = Color::rgb(0, 255, 255);
inline constexpr Color clWhite = Color::rgb(255, 255, 255);
inline constexpr Color clBtnFace = Color::fromSystem(SystemColor::ButtonFace);
inline constexpr Color clWindow = Color::fromSystem(SystemColor::Window);
inline constexpr Color clHotLight = Color::fromSystem(SystemColor::HotLight);
inline constexpr Color clBackground = Color::fromSystem(SystemColor::Background);

} // namespace toolkit
