/*
 * Builds the widget tree and passes writes to geometry and enabled state through `assign`, which
 * counts a change, stores the value and then has `notify` tell the observer held by the root.
 */
#include "toolkit/widget.h"

namespace toolkit {

Widget::Widget(WidgetKind kind, ModelRevision &revision, std::string name, Rect geometry)
    : kind_(kind), revision_(revision), parent_(nullptr), root_(this), name_(std::move(name)),
      geometry_(geometry)
{
}

Widget::Widget(WidgetKind kind, Widget &parent, std::string name, Rect geometry)
    : kind_(kind), revision_(parent.revision_), parent_(&parent), root_(parent.root_),
      name_(std::move(name)), geometry_(geometry)
{
    // The parent keeps a bare pointer and does not own the child, so walk the tree only while its
    // widgets live.
    parent_->children_.push_back(this);
}

void Widget::setGeometry(const Rect &geometry)
{
    assign(geometry_, geometry, Change::Geometry);
}

void Widget::setLeft(int left)
{
    assign(geometry_.left, left, Change::Geometry);
}

void Widget::setTop(int top)
{
    assign(geometry_.top, top, Change::Geometry);
}

void Widget::setEnabled(bool enabled)
{
    assign(enabled_, enabled, Change::Enabled);
}

bool Widget::isEffectivelyEnabled() const
{
    for (const Widget *widget = this; widget != nullptr; widget = widget->parent_) {
        if (!widget->enabled_) {
            return false;
        }
    }
    return true;
}

Widget *Widget::find(std::string_view name)
{
    // Tested before the children, so of duplicate names the outermost on the first matching branch
    // wins.
    if (name_ == name) {
        return this;
    }
    for (Widget *child : children_) {
        if (Widget *found = child->find(name)) {
            return found;
        }
    }
    return nullptr;
}

void Widget::notify(Change change)
{
    // Without an observer the change still counts in the revision.
    if (WidgetObserver *observer = root_->observer_) {
        observer->widgetChanged(*this, change);
    }
}

} // namespace toolkit
