#include "startup/qt_messages.h"

#include "startup/resource_limits.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

namespace startup {

namespace {

struct HeldMessage
{
    QtMsgType type;
    std::string category;
    QString text;
};

std::mutex mutex; // Qt's threads log too
QtMessageHandler qtsOwn = nullptr;
bool holding = true;
std::vector<HeldMessage> held;

std::string variable(const char *name)
{
    return qgetenv(name).toStdString();
}

[[noreturn]] void endWith(const std::string &why)
{
    std::fprintf(stderr, "Project1: %s\n", why.c_str());
    std::fflush(stderr);
    _exit(1);
}

// Qt's words for what follows from the reasons, and its hint, given at every failure of
// X11 from Qt 6.5 on, where the library it names is there.
bool isAsideFromTheReason(const QString &text)
{
    // Qt 6.8's word on a locale that is not UTF-8 comes first, and is not about the display.
    if (text.startsWith(QStringLiteral("Could not load the Qt platform plugin")) ||
        text.startsWith(QStringLiteral("Detected locale"))) {
        return true;
    }
    if (!text.contains(QStringLiteral("xcb-cursor0 or libxcb-cursor0 is needed"))) {
        return false;
    }
    void *library = dlopen("libxcb-cursor.so.0", RTLD_LAZY);
    if (library != nullptr) {
        dlclose(library);
    }
    return library != nullptr;
}

// The displays Qt tried, by the platforms it was given, and what it said of them.
std::string platformRefusal()
{
    const std::string platforms = variable("QT_QPA_PLATFORM");
    const bool waylandNamed =
        !variable("WAYLAND_DISPLAY").empty() || !variable("WAYLAND_SOCKET").empty();
    if (platforms == "xcb" && variable("DISPLAY").empty() && !waylandNamed) {
        return "program potřebuje grafické sezení, nenalezen žádný displej X ani Wayland "
               "(proměnné DISPLAY a WAYLAND_DISPLAY)";
    }
    std::string tried;
    std::size_t start = 0;
    while (start <= platforms.size()) {
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        const std::string platform = platforms.substr(start, end - start);
        const std::string name = platform.substr(0, platform.find(':'));
        start = end + 1;
        std::string display;
        if (name == "xcb") {
            display =
                "displeji X " + (variable("DISPLAY").empty() ? "(proměnná DISPLAY není nastavena)"
                                                             : variable("DISPLAY"));
        } else if (name.rfind("wayland", 0) == 0) {
            display = "kompozitoru Waylandu " + (variable("WAYLAND_DISPLAY").empty()
                                                     ? std::string("wayland-0")
                                                     : variable("WAYLAND_DISPLAY"));
        } else if (!name.empty()) {
            display = "platformě Qt " + name;
        }
        if (!display.empty()) {
            tried += (tried.empty() ? "" : " ani ") + display;
        }
    }
    std::string why = "program potřebuje grafické sezení, ale Qt se nemůže připojit " +
                      std::string(tried.rfind('k', 0) == 0 ? "ke " : "k ") + tried;
    std::string reasons = addressSpaceUsedUp();
    for (const HeldMessage &message : held) {
        if (message.type != QtDebugMsg && message.type != QtInfoMsg &&
            !isAsideFromTheReason(message.text)) {
            reasons += (reasons.empty() ? "" : "; ") + message.text.toStdString();
        }
    }
    return reasons.empty() ? why : why + " — " + reasons;
}

void answer(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard lock(mutex);
    if (type == QtFatalMsg) {
        endWith(holding ? platformRefusal() : "Qt nemůže pokračovat: " + text.toStdString());
    }
    // Qt goes on after this message, and then waits for the thread for good.
    if (text.startsWith(QStringLiteral("QThread::start: Thread creation error"))) {
        endWith("nelze spustit vlákno, bez něhož Qt nepracuje: " + threadLimitReached());
    }
    if (holding) {
        held.push_back({type, context.category != nullptr ? context.category : "", text});
        return;
    }
    qtsOwn(type, context, text);
}

} // namespace

void answerQtMessages()
{
    qtsOwn = qInstallMessageHandler(answer);
}

void platformStarted(const QString &platform)
{
    const std::lock_guard lock(mutex);
    holding = false;
    for (const HeldMessage &message : held) {
        // The plugin loader's words, and those of the X11 or Wayland attempt not in use.
        const std::string &category = message.category;
        if (category == "qt.qpa.plugin" ||
            (category == "qt.qpa.xcb" && platform != QStringLiteral("xcb")) ||
            (category == "qt.qpa.wayland" && !platform.startsWith(QStringLiteral("wayland")))) {
            continue;
        }
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qtsOwn(message.type, context, message.text);
    }
    held.clear();
}

} // namespace startup
