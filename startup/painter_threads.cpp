#include "startup/painter_threads.h"

#include <QLibraryInfo>
#include <QThreadPool>
#include <QVersionNumber>

namespace startup {

namespace {

bool guiHasItsOwnPool()
{
    return QLibraryInfo::version() >= QVersionNumber(6, 8);
}

} // namespace

int painterHelperThreads()
{
    return guiHasItsOwnPool() ? 0 : 1;
}

void startPainterHelper()
{
    if (guiHasItsOwnPool()) {
        // Read once, when Qt Gui first asks for its pool; set to anything, it is off.
        qputenv("QT_NO_GUI_THREADPOOL", "1");
        return;
    }
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    pool->start([] {});
}

} // namespace startup
