/*
 * Surrounds a window's contents with a painted title bar and border, and hands mouse presses on
 * them to the window system. The frame is a child widget lying beneath the client, and an event
 * filter on the window keeps both in step with its size. Layout, painting and hit testing share
 * one border width, and the title height comes from the frame's own font, so the painted bar fills
 * exactly the room the margins leave for it.
 */
#include "mirrors/drawn_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace mirrors {

namespace {

constexpr int border = 4; // wide enough to take hold of for a resize

} // namespace

bool DrawnFrame::isNeeded()
{
    // A prefix test, so that variants such as "wayland-egl" match too.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

DrawnFrame::DrawnFrame(QWidget &window, QWidget &client, bool resizable)
    : QWidget(&window), window_(window), client_(client), resizable_(resizable)
{
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    QFont font = window.font();
    font.setBold(true);
    // Set on the frame itself because titleHeight() measures this font: a change here moves the
    // client as well.
    setFont(font);
    // Without tracking, moves arrive only while a button is held, and the cursor would not change
    // over the border.
    setMouseTracking(resizable);
    lower(); // under the client, which takes the events inside the frame
    window.installEventFilter(this);
}

QMargins DrawnFrame::margins() const
{
    // With a font 16 pixels high the title bar takes 22, so the margins are 26 at the top and 4
    // elsewhere.
    return {border, border + titleHeight(), border, border};
}

int DrawnFrame::titleHeight() const
{
    return fontMetrics().height() + 6;
}

bool DrawnFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_) {
        if (event->type() == QEvent::Resize) {
            setGeometry(window_.rect());
            client_.setGeometry(window_.rect().marginsRemoved(margins()));
        } else if (event->type() == QEvent::ActivationChange ||
                   event->type() == QEvent::WindowTitleChange) {
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DrawnFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &colors = window_.palette();
    const bool active = window_.isActiveWindow();
    painter.fillRect(rect(), colors.color(QPalette::Window));
    painter.setPen(colors.color(QPalette::Shadow));
    // The pen draws one pixel beyond the rectangle's size, so the outline is shrunk to stay inside
    // the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect title(border, border, width() - 2 * border, titleHeight());
    painter.fillRect(title, colors.color(active ? QPalette::Highlight : QPalette::Dark));
    painter.setPen(colors.color(QPalette::HighlightedText));
    painter.drawText(title.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     window_.windowTitle());
}

// At a width of 200, x from 0 to 3 is the left edge and 196 to 199 the right; a corner yields two
// edges. A fixed-size window yields none, so a press anywhere on its frame moves it.
Qt::Edges DrawnFrame::edgesAt(QPoint point) const
{
    Qt::Edges edges;
    if (!resizable_) {
        return edges;
    }
    if (point.x() < border) {
        edges |= Qt::LeftEdge;
    } else if (point.x() >= width() - border) {
        edges |= Qt::RightEdge;
    }
    if (point.y() < border) {
        edges |= Qt::TopEdge;
    } else if (point.y() >= height() - border) {
        edges |= Qt::BottomEdge;
    }
    return edges;
}

void DrawnFrame::mouseMoveEvent(QMouseEvent *event)
{
    const Qt::Edges edges = edgesAt(event->position().toPoint());
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge)) {
        setCursor(Qt::SizeFDiagCursor);
    } else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge)) {
        setCursor(Qt::SizeBDiagCursor);
    } else if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        setCursor(Qt::SizeHorCursor);
    } else if (edges) {
        setCursor(Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
}

void DrawnFrame::mousePressEvent(QMouseEvent *event)
{
    QWindow *handle = window_.windowHandle();
    if (event->button() != Qt::LeftButton || handle == nullptr) {
        return;
    }
    // The compositor moves and resizes the window, as it does through its own frames.
    if (const Qt::Edges edges = edgesAt(event->position().toPoint())) {
        handle->startSystemResize(edges);
    } else {
        handle->startSystemMove();
    }
}

} // namespace mirrors
