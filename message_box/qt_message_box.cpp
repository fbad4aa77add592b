#include "message_box/qt_message_box.h"

#include "event_loop/scheduler_driver.h"
#include "painting/qt_conversions.h"
#include "window_hints/x11_window_hints.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace message_box {

namespace {

class ScreenCentredBox final : public QMessageBox
{
public:
    ScreenCentredBox(Icon icon, const QString &title, const QString &text, QWidget *owner)
        : QMessageBox(icon, title, text, QMessageBox::Ok, owner), owner_(owner)
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        centre();
        // Framed by the manager meanwhile: centre again with the frame's real size.
        for (const int ms : {50, 200, 600}) {
            QTimer::singleShot(ms, this, [this] {
                if (window_hints::frameMarginsOf(*this) != marginsUsed_) {
                    centre();
                }
            });
        }
    }

    void changeEvent(QEvent *event) override
    {
        QMessageBox::changeEvent(event);
        // Minimised on its own, the box would leave every window refusing input.
        if (event->type() == QEvent::WindowStateChange && isMinimized()) {
            QTimer::singleShot(0, this, [this] {
                if (isMinimized() && (owner_ == nullptr || !owner_->isMinimized())) {
                    setWindowState(windowState() & ~Qt::WindowMinimized);
                }
            });
        }
    }

private:
    void centre()
    {
        const QScreen *screen = owner_ != nullptr ? owner_->screen() : this->screen();
        if (screen == nullptr) {
            return;
        }
        marginsUsed_ = window_hints::frameMarginsOf(*this);
        // Not framed yet: the owner's frame is the best guess of the box's.
        if (marginsUsed_.isNull() && owner_ != nullptr) {
            marginsUsed_ = window_hints::frameMarginsOf(*owner_);
        }
        const QSize frame = size().grownBy(marginsUsed_);
        const QRect area = screen->geometry();
        // The client area's place, which means the same framed or not.
        const QPoint client(area.left() + (area.width() - frame.width()) / 2 + marginsUsed_.left(),
                            area.top() + (area.height() - frame.height()) / 2 + marginsUsed_.top());
        if (geometry().topLeft() != client) {
            setGeometry(QRect(client, size()));
        }
    }

    QWidget *owner_;
    QMargins marginsUsed_;
};

} // namespace

void QtMessageBox::show(const std::string &text, toolkit::MessageIcon icon)
{
    const QString title = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    QWidget *owner = QApplication::activeWindow();
    if (owner == nullptr) {
        owner = defaultOwner_;
    }
    ScreenCentredBox box(icon == toolkit::MessageIcon::Stop ? QMessageBox::Critical
                                                            : QMessageBox::NoIcon,
                         title, painting::toQString(text), owner);
    // The box's own loop keeps the timers firing, the one that opened it included.
    const toolkit::Scheduler::NestedLoop loop(driver_.scheduler());
    driver_.rearm();
    // The run that opens the box waits in it: what it changed shows behind the box.
    driver_.repaints().paintPending();
    box.exec();
}

} // namespace message_box
