#include "mirrors/window_mirror.h"

#include "accessibility/accessibility.h"
#include "fonts/stand_in_fonts.h"
#include "mirrors/drawn_frame.h"
#include "mirrors/widget_mirrors.h"
#include "painting/piece_layer.h"
#include "painting/qt_conversions.h"
#include "window_hints/x11_window_hints.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace mirrors {

using toolkit::Change;

QPoint fittedInto(const QRect &area, QSize outer, QPoint wanted)
{
    return {std::max(area.left(), std::min(wanted.x(), area.right() + 1 - outer.width())),
            std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - outer.height()))};
}

WindowMirror::WindowMirror(toolkit::Window &window, QMargins &knownFrame,
                           painting::RepaintBatch &repaints)
    : window_(window), knownFrame_(knownFrame), repaints_(repaints)
{
    setProperty(accessibility::windowProperty, true);
    setWindowTitle(painting::toQString(window.caption()));
    setFont(fonts::toQFont(window.font()));
    setAutoFillBackground(true);
    painting::setPaletteColor(this, QPalette::Window, painting::toQColor(window.color()));
    setFocusPolicy(Qt::ClickFocus);
    const bool sizeable = window.frameStyle() == toolkit::FrameStyle::Sizeable;
    if (!window.hasTitleButtons() && DrawnFrame::isNeeded()) {
        client_ = new QWidget(this);
        drawnFrame_ = new DrawnFrame(*this, *client_, sizeable);
    } else if (!window.hasTitleButtons()) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    const toolkit::Rect &r = window.geometry();
    move(r.left, r.top);
    const QSize size =
        QSize(r.width, r.height).grownBy(drawnFrame_ ? drawnFrame_->margins() : QMargins());
    if (sizeable) {
        resize(size);
    } else {
        setFixedSize(size);
    }
    if (const auto &icon = window.icon()) {
        setWindowIcon(painting::toQIcon(icon));
    }
    buildChildren(window, client_);
    if (!window.hasTitleButtons() && !drawnFrame_) {
        winId(); // the hints go on the real window before the manager sees it
        window_hints::requestTitleAndBorderOnly(*this, window.frameStyle() ==
                                                           toolkit::FrameStyle::Sizeable);
    }
    showAsTheModelSays();
}

WindowMirror::~WindowMirror() = default;

void WindowMirror::modelChanged(toolkit::Widget &widget, Change change)
{
    if (&widget == &window_) {
        if (change == Change::Visible) {
            showAsTheModelSays();
        } else if (change == Change::ShownAgain) {
            askBackWhereHiddenUntold();
        }
    } else if (const auto mirror = mirrors_.find(&widget); mirror != mirrors_.end()) {
        mirror->second->show(change);
    } else if (const auto layer = layers_.find(&widget); layer != layers_.end()) {
        layer->second->pieceChanged(widget, change);
    }
}

void WindowMirror::showAsTheModelSays()
{
    const bool firstShow = window_.isVisible() && !placed_;
    if (firstShow) {
        placed_ = true;
        fitOnScreen();
    }
    if (!window_.isVisible()) {
        exposed_ = false;
    }
    setVisible(window_.isVisible());
    if (window_.isVisible() && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this); // once: Qt drops a second of the same
    }
    if (firstShow) {
        // Framed by the manager meanwhile: fit again with the frame's real size.
        for (const int ms : {50, 200, 600}) {
            QTimer::singleShot(ms, this, [this] {
                if (window_hints::frameMarginsOf(*this) != frameUsed_) {
                    fitOnScreen();
                }
            });
        }
    }
}

void WindowMirror::fitOnScreen()
{
    // Only where the program places its windows itself; a Wayland compositor does not
    // let it, and places them on its screen itself.
    if (!window_hints::isX11Platform()) {
        return;
    }
    const toolkit::Rect &r = window_.geometry();
    const QScreen *screen = QGuiApplication::screenAt(QPoint(r.left, r.top));
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    // Before the manager has framed the window, the frame of a window it has framed
    // is the best guess.
    frameUsed_ = window_hints::frameMarginsOf(*this);
    if (!frameUsed_.isNull()) {
        knownFrame_ = frameUsed_;
    }
    const QMargins frame = frameUsed_.isNull() ? knownFrame_ : frameUsed_;
    const QSize outer = size().grownBy(frame);
    const QPoint fitted = fittedInto(screen->availableGeometry(), outer, QPoint(r.left, r.top));
    if (fitted == QPoint(r.left, r.top)) {
        return; // the model's place, where the window already stands
    }
    // The client area's place, which means the same framed or not.
    const QPoint client(fitted.x() + frame.left(), fitted.y() + frame.top());
    if (geometry().topLeft() != client) {
        setGeometry(QRect(client, size()));
    }
}

QWidget *WindowMirror::qtWidget(const toolkit::Widget &widget) const
{
    const auto found = qtWidgets_.find(&widget);
    return found != qtWidgets_.end() ? found->second : nullptr;
}

void WindowMirror::closeEvent(QCloseEvent *event)
{
    // Windows without title buttons go away only through their own button.
    if (!window_.hasTitleButtons()) {
        event->ignore();
        return;
    }
    window_.hide();
    event->accept();
    if (onClosed) {
        onClosed();
    }
}

void WindowMirror::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The manager has framed the window since it was placed: place it again with the
    // frame's real size.
    if (placed_ && isVisible() && window_hints::frameMarginsOf(*this) != frameUsed_) {
        fitOnScreen();
    }
}

void WindowMirror::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A window without title buttons is put away only by the program. Where a manager
    // minimises it all the same, it comes back at once, as the program still holds it
    // open and would never show it again.
    if (event->type() == QEvent::WindowStateChange) {
        comeBackIfMinimised();
    }
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        activatedSinceShown_ = true;
    }
    // Managers that activate it all the same hand the activation back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && handBackTo_) {
        handBackTo_->activateWindow();
        handBackTo_ = nullptr;
    }
}

bool WindowMirror::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        if (windowHandle()->isExposed()) {
            if (!exposed_) {
                exposed_ = true;
                activateIfPassedOver();
            }
        } else {
            comeBackIfMinimised();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WindowMirror::activateIfPassedOver()
{
    // A window the player opens takes the activation, as managers give it on map;
    // mutter at times keeps it with the window the player came from and maps the new
    // one below. Not where it has been active since (the player may have gone back),
    // nor where the player went to another program.
    activatedSinceShown_ = false;
    QTimer::singleShot(200, this, [this] {
        QWidget *active = QApplication::activeWindow();
        if (window_.isVisible() && exposed_ && !activatedSinceShown_ && active != nullptr &&
            active != this && !handBackTo_) {
            activateWindow();
        }
    });
}

void WindowMirror::comeBackIfMinimised()
{
    // Minimised is a window the manager took off the screen after it had been on it,
    // whichever of the two the program hears first. Mutter 48 marks a window it is
    // still mapping as minimised for a moment, which the program may hear after the
    // window's first exposure, and an undo then would hand the activation back to the
    // window the player came from.
    const auto minimised = [this] {
        return !window_.hasTitleButtons() && window_.isVisible() && exposed_ &&
               (windowState() & Qt::WindowMinimized) && windowHandle() != nullptr &&
               !windowHandle()->isExposed();
    };
    if (minimised()) {
        QTimer::singleShot(0, this, [this, minimised] {
            if (minimised()) {
                restoreWithoutActivating();
            }
        });
    }
}

void WindowMirror::askBackWhereHiddenUntold()
{
    // X11 tells the program of a minimise, which it undoes at once; there a window
    // shown again stays where it is. A Wayland compositor minimises without a word, so
    // the player's asking for the window again asks the compositor to activate it,
    // which brings it back (Qt passes on the token of the player's key or click).
    if (!window_hints::isX11Platform() && !isActiveWindow()) {
        activateWindow();
    }
}

void WindowMirror::restoreWithoutActivating()
{
    QWidget *active = QApplication::activeWindow();
    handBackTo_ = active != this ? active : nullptr;
    if (handBackTo_) {
        // Only the activation that the restoring brings.
        QTimer::singleShot(500, this, [this] { handBackTo_ = nullptr; });
    }
    window_hints::requestNoActivationOnMap(*this);
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

void WindowMirror::build(toolkit::Widget &widget, QWidget *parent)
{
    std::unique_ptr<WidgetMirror> mirror = WidgetMirror::create(widget, parent);
    if (!mirror) {
        return; // a piece, painted by its container's layer
    }
    QWidget *qt = mirror->qtWidget();
    qtWidgets_.emplace(&widget, qt);
    mirror->showAll();
    mirrors_.emplace(&widget, std::move(mirror));
    buildChildren(widget, qt);
}

void WindowMirror::buildChildren(toolkit::Widget &container, QWidget *qtContainer)
{
    const auto &children = container.children();
    if (std::any_of(children.begin(), children.end(), [](const toolkit::Widget *child) {
            return painting::PieceLayer::paints(*child);
        })) {
        auto *layer = new painting::PieceLayer(container, qtContainer, repaints_);
        for (const toolkit::Widget *child : children) {
            if (painting::PieceLayer::paints(*child)) {
                qtWidgets_.emplace(child, layer);
                layers_.emplace(child, layer);
            }
        }
    }
    for (toolkit::Widget *child : children) {
        build(*child, qtContainer);
    }
}

} // namespace mirrors
