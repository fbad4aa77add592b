#include "frontend/helper_thread.h"

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace frontend {

bool keepOneHelperThread()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    // The thread, once it has run this, waits in the pool for the painter's jobs. A
    // thread that failed to start never runs it.
    auto started = std::make_shared<QSemaphore>();
    pool->start([started] { started->release(); });
    return started->tryAcquire(1, 5000);
}

} // namespace frontend
