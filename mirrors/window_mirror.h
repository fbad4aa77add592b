#pragma once

#include "toolkit/widgets.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <unordered_map>

namespace painting {
class PieceLayer;
class RepaintBatch;
} // namespace painting

namespace mirrors {

// Where a window of `outer` size, frame included, wanted at `wanted`, goes in `area`:
// just far enough in to fit; where it cannot fit, its top-left corner stays in.
QPoint fittedInto(const QRect &area, QSize outer, QPoint wanted);

class WidgetMirror;
class DrawnFrame;

// A real window showing one model window: every model widget gets a Qt widget at its
// pixel geometry (shapes and pictures share one layer per container), real model
// changes update just what they change, and the player's clicks and edits go back to
// the model.
class WindowMirror : public QWidget
{
public:
    // `knownFrame`: the frame of the program's windows that the manager framed last,
    // shared by all of them; `repaints` gathers the pieces' repaints of a timer run.
    WindowMirror(toolkit::Window &window, QMargins &knownFrame, painting::RepaintBatch &repaints);
    ~WindowMirror() override;

    // A real change of the window or of a widget in it, passed on to what shows it.
    void modelChanged(toolkit::Widget &widget, toolkit::Change change);
    // Called when the player has closed the window.
    std::function<void()> onClosed;

    // The Qt widget that shows a model widget.
    QWidget *qtWidget(const toolkit::Widget &widget) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showAsTheModelSays();
    // Keeps the model's position while the window, frame included, fits the screen's
    // available area; otherwise moves it just enough to fit, top-left corner first.
    void fitOnScreen();
    void activateIfPassedOver();
    void comeBackIfMinimised();
    void restoreWithoutActivating();
    void askBackWhereHiddenUntold();
    void build(toolkit::Widget &widget, QWidget *parent);
    void buildChildren(toolkit::Widget &container, QWidget *qtContainer);

    toolkit::Window &window_;
    std::unordered_map<const toolkit::Widget *, std::unique_ptr<WidgetMirror>> mirrors_;
    std::unordered_map<const toolkit::Widget *, painting::PieceLayer *> layers_;
    std::unordered_map<const toolkit::Widget *, QWidget *> qtWidgets_;
    QWidget *client_ = this; // holds the widgets: the whole window, or inside a drawn frame
    DrawnFrame *drawnFrame_ = nullptr;
    bool placed_ = false;
    QMargins frameUsed_; // the frame's size when last placed
    QMargins &knownFrame_;
    painting::RepaintBatch &repaints_;
    QPointer<QWidget> handBackTo_;
    bool exposed_ = false; // on screen since the model last showed it
    bool activatedSinceShown_ = false;
};

} // namespace mirrors
