#pragma once

#include "toolkit/model_revision.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0; // 0: sized to its content (labels)
    int height = 0;

    // A place for a widget that sizes itself to its content.
    static constexpr Rect at(int left, int top) { return Rect{left, top, 0, 0}; }

    friend bool operator==(const Rect &, const Rect &) = default;
};

enum class WidgetKind : std::uint8_t
{
    Window,
    GroupBox,
    Label,
    Button,
    CheckBox,
    RadioButton,
    Edit,
    TrackBar,
    Gauge,
    Shape,
    Image,
};

// What a real change touched, so the front end updates just that.
enum class Change : std::uint8_t
{
    Geometry,
    Caption,
    Font,
    Enabled,
    Visible,
    Checked,
    Text,
    Color,
    Position,
    Progress,
    Picture,
    // Not a change: a visible window was asked to show again (see Window::show).
    ShownAgain,
};

class Widget;

// Learns of every real change of a window and of the widgets in it.
class WidgetObserver
{
public:
    virtual ~WidgetObserver() = default;
    virtual void widgetChanged(Widget &widget, Change change) = 0;
};

// Base of every widget model. Widgets form a tree in creation order, which is also
// the drawing order of siblings. Every setter compares first: writing the value a
// widget already holds does nothing, so only real changes reach the observer of the
// widget's window.
class Widget
{
public:
    Widget(const Widget &) = delete;
    Widget &operator=(const Widget &) = delete;
    virtual ~Widget() = default;

    WidgetKind kind() const { return kind_; }
    const std::string &name() const { return name_; }
    Widget *parent() const { return parent_; }
    // The top of the tree: the window the widget lies in.
    Widget &root() const { return *root_; }
    const std::vector<Widget *> &children() const { return children_; }
    // Where the widget's window counts its program's changes.
    ModelRevision &modelRevision() const { return revision_; }

    const Rect &geometry() const { return geometry_; }
    int left() const { return geometry_.left; }
    int top() const { return geometry_.top; }
    void setGeometry(const Rect &geometry);
    void setLeft(int left);
    void setTop(int top);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled itself and every ancestor enabled: a disabled group box freezes its controls.
    bool isEffectivelyEnabled() const;

    // Depth-first search of this widget and its descendants.
    Widget *find(std::string_view name);

protected:
    // A top-level widget, counting its changes in `revision`.
    Widget(WidgetKind kind, ModelRevision &revision, std::string name, Rect geometry);
    // A widget inside `parent`, counting its changes where its window does.
    Widget(WidgetKind kind, Widget &parent, std::string name, Rect geometry);

    template <typename T> void assign(T &field, const T &value, Change change)
    {
        if (field == value) {
            return;
        }
        revision_.changed();
        field = value;
        notify(change);
    }
    void notify(Change change);

    WidgetObserver *observer_ = nullptr; // a window's; every change in it goes there

private:
    WidgetKind kind_;
    ModelRevision &revision_;
    Widget *parent_;
    Widget *root_;
    std::string name_;
    Rect geometry_;
    bool enabled_ = true;
    std::vector<Widget *> children_;
};

} // namespace toolkit
