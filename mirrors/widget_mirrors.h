#pragma once

#include "toolkit/widget.h"

#include <QWidget>

#include <memory>

namespace mirrors {

// Keeps one Qt widget in step with its model widget. Each kind of widget has one
// mirror that holds all it needs: building its Qt widget, feeding the player's input
// back to the model, and showing just what a model change touched.
class WidgetMirror
{
public:
    virtual ~WidgetMirror() = default;
    WidgetMirror(const WidgetMirror &) = delete;
    WidgetMirror &operator=(const WidgetMirror &) = delete;

    // The mirror of `model`, its Qt widget a child of `parent`; null for a window and
    // for the kinds that their container's piece layer paints.
    static std::unique_ptr<WidgetMirror> create(toolkit::Widget &model, QWidget *parent);

    QWidget *qtWidget() const { return qt_; }
    void show(toolkit::Change change);
    void showAll();

protected:
    WidgetMirror(toolkit::Widget &model, QWidget *qt) : model_(model), qt_(qt) {}

    virtual void showGeometry();
    virtual void showContent(toolkit::Change change) = 0;

    toolkit::Widget &model_;
    QWidget *qt_;

private:
    void showEnabled();
};

} // namespace mirrors
