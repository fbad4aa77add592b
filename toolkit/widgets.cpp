/*
 * Holds the working part of the widget model: constructors hand kind, name, geometry and the
 * parent or revision to Widget and keep the rest in their own fields. Setters for displayed values
 * pass the field, the new value and a Change tag to assign, so that a change is made and named in
 * one place. Input comes in through keyPress and click, which run a handler or go on to
 * setChecked. Numeric positions are brought into range before they are stored.
 */
#include "toolkit/widgets.h"

#include <stdexcept>

#include <algorithm>

namespace toolkit {

Window::Window(ModelRevision &revision, std::string name, std::string caption, Rect geometry,
               FrameStyle frame, bool titleButtons)
    : Widget(WidgetKind::Window, revision, std::move(name), geometry), caption_(std::move(caption)),
      frame_(frame), titleButtons_(titleButtons)
{
}

void Window::setObserver(WidgetObserver *observer)
{
    // Passing nullptr or the current observer again is accepted. The throw comes before the
    // assignment, so a refused call leaves the earlier observer in place.
    if (observer != nullptr && observer_ != nullptr && observer != observer_) {
        throw std::logic_error("window " + name() + " already has an observer");
    }
    observer_ = observer;
}

void Window::setVisible(bool visible)
{
    assign(visible_, visible, Change::Visible);
}

void Window::show()
{
    // A visible window has no value to change, so the notice is sent directly; only a hidden one
    // goes through setVisible.
    if (visible_) {
        notify(Change::ShownAgain);
    } else {
        setVisible(true);
    }
}

void Window::keyPress(const std::string &character)
{
    // Calling an empty std::function throws, so a character typed with no handler set is dropped
    // here.
    if (onKeyPress) {
        onKeyPress(character);
    }
}

GroupBox::GroupBox(Widget &parent, std::string name, Rect geometry, std::string caption)
    : Widget(WidgetKind::GroupBox, parent, std::move(name), geometry), caption_(std::move(caption))
{
}

Label::Label(Widget &parent, std::string name, Rect geometry, std::string caption, Font font)
    : Widget(WidgetKind::Label, parent, std::move(name), geometry), caption_(std::move(caption)),
      font_(std::move(font))
{
}

void Label::setCaption(const std::string &caption)
{
    assign(caption_, caption, Change::Caption);
}

void Label::setFontColor(const Color &color)
{
    // Only one member of the font changes, but the tag is Font, the same as for the height, so the
    // tag alone does not tell which of the two it was.
    assign(font_.color, color, Change::Font);
}

void Label::setFontHeight(int height)
{
    assign(font_.height, height, Change::Font);
}

Button::Button(Widget &parent, std::string name, Rect geometry, std::string caption)
    : Widget(WidgetKind::Button, parent, std::move(name), geometry), caption_(std::move(caption))
{
}

void Button::click()
{
    if (isEffectivelyEnabled() && onClick) {
        onClick();
    }
}

CheckableButton::CheckableButton(WidgetKind kind, Widget &parent, std::string name, Rect geometry,
                                 std::string caption, bool checked)
    : Widget(kind, parent, std::move(name), geometry), caption_(std::move(caption)),
      checked_(checked)
{
}

CheckBox::CheckBox(Widget &parent, std::string name, Rect geometry, std::string caption)
    : CheckableButton(WidgetKind::CheckBox, parent, std::move(name), geometry, std::move(caption),
                      false)
{
}

void CheckBox::click()
{
    if (isEffectivelyEnabled()) {
        setChecked(!isChecked());
    }
}

// The initial state goes straight into the field without passing through setChecked, so siblings
// stay as they are. Whoever builds a group must pass true for at most one button per parent.
RadioButton::RadioButton(Widget &parent, std::string name, Rect geometry, std::string caption,
                         bool checked)
    : CheckableButton(WidgetKind::RadioButton, parent, std::move(name), geometry,
                      std::move(caption), checked)
{
}

// Siblings are unchecked before this button is checked, so two are never checked at once, though
// for a moment none may be. With A checked and B clicked, A gets setChecked(false), which skips
// the loop and so ends the recursion, then B becomes checked.
void RadioButton::setChecked(bool checked)
{
    if (checked) {
        for (Widget *sibling : parent()->children()) {
            // The kind test is what makes the static_cast valid, so no other class may carry this
            // kind. Skipping this button keeps it from being unchecked just before it is checked.
            if (sibling != this && sibling->kind() == WidgetKind::RadioButton) {
                static_cast<RadioButton *>(sibling)->setChecked(false);
            }
        }
    }
    CheckableButton::setChecked(checked);
}

void RadioButton::click()
{
    if (isEffectivelyEnabled()) {
        setChecked(true);
    }
}

Edit::Edit(Widget &parent, std::string name, Rect geometry, std::string text)
    : Widget(WidgetKind::Edit, parent, std::move(name), geometry), text_(std::move(text))
{
}

void Edit::setText(const std::string &text)
{
    assign(text_, text, Change::Text);
}

void Edit::setColor(const Color &color)
{
    assign(color_, color, Change::Color);
}

// std::clamp needs minimum <= maximum, which the caller must ensure. A range of 1 to 10 with
// position 15 starts at 10.
TrackBar::TrackBar(Widget &parent, std::string name, Rect geometry, int minimum, int maximum,
                   int position)
    : Widget(WidgetKind::TrackBar, parent, std::move(name), geometry), minimum_(minimum),
      maximum_(maximum), position_(std::clamp(position, minimum, maximum))
{
}

void TrackBar::setPosition(int position)
{
    assign(position_, std::clamp(position, minimum_, maximum_), Change::Position);
}

Gauge::Gauge(Widget &parent, std::string name, Rect geometry)
    : Widget(WidgetKind::Gauge, parent, std::move(name), geometry)
{
}

void Gauge::setProgress(int progress)
{
    // Out-of-range values are pulled to the nearest end: 130 becomes 100 and -5 becomes 0.
    assign(progress_, std::clamp(progress, 0, 100), Change::Progress);
}

void Gauge::setForeColor(const Color &color)
{
    assign(foreColor_, color, Change::Color);
}

Shape::Shape(Widget &parent, std::string name, int left, int top, ShapeKind shape, Color fill)
    : Widget(WidgetKind::Shape, parent, std::move(name), Rect{left, top, size, size}),
      shape_(shape), fill_(fill)
{
}

void Shape::setFillColor(const Color &color)
{
    assign(fill_, color, Change::Color);
}

Image::Image(Widget &parent, std::string name, Rect geometry)
    : Widget(WidgetKind::Image, parent, std::move(name), geometry)
{
}

void Image::setPicture(std::shared_ptr<const Picture> picture)
{
    assign(picture_, picture, Change::Picture);
}

} // namespace toolkit
