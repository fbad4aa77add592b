#pragma once

#include "toolkit/color.h"
#include "toolkit/picture.h"
#include "toolkit/widget.h"

#include <functional>
#include <memory>
#include <string>

namespace toolkit {

struct Font
{
    std::string name = "MS Sans Serif";
    // Negative: character height in pixels; positive: whole cell height in pixels.
    int height = -11;
    bool bold = false;
    Color color = clBlack;

    friend bool operator==(const Font &, const Font &) = default;
};

enum class FrameStyle : std::uint8_t
{
    Sizeable,
    Fixed,
};

// A top-level window. Its geometry is the screen position and the client area size.
class Window : public Widget
{
public:
    Window(ModelRevision &revision, std::string name, std::string caption, Rect geometry,
           FrameStyle frame, bool titleButtons);

    const std::string &caption() const { return caption_; }
    FrameStyle frameStyle() const { return frame_; }
    // False: the title bar carries no buttons, and a close request from outside is ignored.
    bool hasTitleButtons() const { return titleButtons_; }
    const Font &font() const { return font_; }
    const Color &color() const { return clBtnFace; }

    // The one observer of this window and every widget in it. Taking it while another
    // holds it is a fault (std::logic_error): it is handed back with nullptr first.
    void setObserver(WidgetObserver *observer);

    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    // Shows the window. Showing it while it is visible changes nothing, but tells the
    // observer, since a display server that hides a window without telling the program
    // (a Wayland compositor minimising it) must be asked for it back.
    void show();
    void hide() { setVisible(false); }

    const std::shared_ptr<const Picture> &icon() const { return icon_; }
    void setIcon(std::shared_ptr<const Picture> icon) { icon_ = std::move(icon); }

    // A typed character (one character, UTF-8) while this window is active.
    std::function<void(const std::string &)> onKeyPress;
    void keyPress(const std::string &character);

private:
    std::string caption_;
    FrameStyle frame_;
    bool titleButtons_;
    Font font_;
    bool visible_ = false;
    std::shared_ptr<const Picture> icon_;
};

class GroupBox : public Widget
{
public:
    GroupBox(Widget &parent, std::string name, Rect geometry, std::string caption);
    const std::string &caption() const { return caption_; }

private:
    std::string caption_;
};

class Label : public Widget
{
public:
    Label(Widget &parent, std::string name, Rect geometry, std::string caption, Font font = {});

    const std::string &caption() const { return caption_; }
    void setCaption(const std::string &caption);
    const Font &font() const { return font_; }
    void setFontColor(const Color &color);
    void setFontHeight(int height);

    // A status caption: its changes are news, which assistive technology announces.
    // Fixed when the window is built.
    bool isStatus() const { return status_; }
    void markAsStatus() { status_ = true; }

private:
    std::string caption_;
    Font font_;
    bool status_ = false;
};

class Button : public Widget
{
public:
    Button(Widget &parent, std::string name, Rect geometry, std::string caption);
    const std::string &caption() const { return caption_; }

    std::function<void()> onClick;
    // A press by the player: nothing happens while the button is disabled.
    void click();

private:
    std::string caption_;
};

// A captioned button with a check mark: a check box and a radio button differ only in
// what a click does.
class CheckableButton : public Widget
{
public:
    const std::string &caption() const { return caption_; }
    bool isChecked() const { return checked_; }
    virtual void setChecked(bool checked) { assign(checked_, checked, Change::Checked); }
    // Does nothing while the button or a parent is disabled.
    virtual void click() = 0;

protected:
    CheckableButton(WidgetKind kind, Widget &parent, std::string name, Rect geometry,
                    std::string caption, bool checked);

private:
    std::string caption_;
    bool checked_;
};

// A click turns it over.
class CheckBox final : public CheckableButton
{
public:
    CheckBox(Widget &parent, std::string name, Rect geometry, std::string caption);
    void click() override;
};

// A click checks it; checking one unchecks the other radio buttons of the same parent.
class RadioButton final : public CheckableButton
{
public:
    RadioButton(Widget &parent, std::string name, Rect geometry, std::string caption,
                bool checked = false);
    void setChecked(bool checked) override;
    void click() override;
};

class Edit : public Widget
{
public:
    Edit(Widget &parent, std::string name, Rect geometry, std::string text);
    const std::string &text() const { return text_; }
    void setText(const std::string &text);
    const Color &color() const { return color_; }
    void setColor(const Color &color);

private:
    std::string text_;
    Color color_ = clWindow;
};

class TrackBar : public Widget
{
public:
    TrackBar(Widget &parent, std::string name, Rect geometry, int minimum, int maximum,
             int position);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    // Clamped to minimum … maximum.
    void setPosition(int position);

private:
    int minimum_;
    int maximum_;
    int position_;
};

// A horizontal bar from 0 to 100 percent.
class Gauge : public Widget
{
public:
    Gauge(Widget &parent, std::string name, Rect geometry);
    int progress() const { return progress_; }
    void setProgress(int progress);
    const Color &foreColor() const { return foreColor_; }
    void setForeColor(const Color &color);

private:
    int progress_ = 0;
    Color foreColor_ = clBlack;
};

enum class ShapeKind : std::uint8_t
{
    Square,
    Circle,
};

// A 9 × 9 figure with a 1-pixel black outline, filled with its brush color.
class Shape : public Widget
{
public:
    static constexpr int size = 9;

    Shape(Widget &parent, std::string name, int left, int top, ShapeKind shape, Color fill);
    ShapeKind shape() const { return shape_; }
    const Color &fillColor() const { return fill_; }
    void setFillColor(const Color &color);

private:
    ShapeKind shape_;
    Color fill_;
};

// Shows a picture unscaled from its top-left corner, clipped to the widget.
class Image : public Widget
{
public:
    Image(Widget &parent, std::string name, Rect geometry);
    const std::shared_ptr<const Picture> &picture() const { return picture_; }
    void setPicture(std::shared_ptr<const Picture> picture);

private:
    std::shared_ptr<const Picture> picture_;
};

} // namespace toolkit
