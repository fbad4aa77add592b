#pragma once

#include <QMargins>
#include <QWidget>

namespace mirrors {

// The title bar and border of a window whose design gives its title bar no buttons,
// drawn by the program where the platform would otherwise have Qt draw them, as on
// Wayland: Qt's own title bar draws minimise, maximise and close whatever the window's
// flags say, and cuts a title short for their room. The title bar moves the window;
// the border resizes it where the window is resizable.
class DrawnFrame : public QWidget
{
public:
    // Where the windows of this platform need it.
    static bool isNeeded();

    // Frames `window` around `client`, which holds the window's contents: the window is
    // made frameless, and the frame and client follow its size; the window's owner sizes
    // it to the client's size grown by `margins()`.
    DrawnFrame(QWidget &window, QWidget &client, bool resizable);

    QMargins margins() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Qt::Edges edgesAt(QPoint point) const;
    int titleHeight() const;

    QWidget &window_;
    QWidget &client_;
    bool resizable_;
};

} // namespace mirrors
