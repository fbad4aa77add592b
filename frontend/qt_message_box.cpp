#include "frontend/qt_message_box.h"

#include "frontend/qt_conversions.h"
#include "frontend/scheduler_driver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace frontend {

void QtMessageBox::show(const std::string &text, toolkit::MessageIcon icon)
{
    const QString title = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    QMessageBox box(icon == toolkit::MessageIcon::Stop ? QMessageBox::Critical
                                                       : QMessageBox::NoIcon,
                    title, toQString(text), QMessageBox::Ok);
    // The box's own loop keeps the timers firing, the one that opened it included.
    const toolkit::Scheduler::NestedLoop loop(driver_.scheduler());
    driver_.rearm();
    box.exec();
}

} // namespace frontend
