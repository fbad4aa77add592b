// The least a Qt program can do for what the game shows, for comparison with it: a
// window of the main window's size that wakes from Qt timers and
//   wake     does nothing, ten times a second;
//   repaint  also recolors and repaints one 9 × 9 square, as the food's flicker does;
//   play     also moves a snake of four squares every 500 ms and a parasite of four
//            every 100 ms, repainting the cells each one left and entered, counts a
//            clock figure on ten times a second and moves a poison square every 2 s,
//            as the first seconds of a game with the parasite and poison do; like
//            the game's, these timers start out of step with the flicker. As in the
//            game, the parasite chases the food: each catch moves the food, shortens
//            the parasite's interval by 2 ms, restarting its count, and shows the
//            new interval, so its steps drift out of step with the clock figure.
// Its window shows the game's texts in the game's fonts, as the game's does.
// The benchmark also takes its start-up time and memory as the floor of the game's.
// In repaint mode, SIGUSR1 starts the play at once.
//   wake_floor wake|repaint|play [LEFT TOP]
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// Squares on a board, each repainted where it was and where it is after a move.
class Board : public QWidget
{
public:
    using QWidget::QWidget;

    struct Square
    {
        QPoint at;
        QColor fill;
    };
    std::array<Square, 10> squares{};

    void recolor(std::size_t i, const QColor &fill)
    {
        squares[i].fill = fill;
        update(cell(squares[i].at));
    }
    void move(std::size_t i, QPoint to)
    {
        update(cell(squares[i].at));
        squares[i].at = to;
        update(cell(to));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        for (const QRect &r : event->region()) {
            painter.fillRect(r, palette().window());
        }
        painter.setPen(Qt::black);
        for (const Square &square : squares) {
            if (event->region().intersects(cell(square.at))) {
                painter.setBrush(square.fill);
                painter.drawRect(square.at.x(), square.at.y(), 8, 8);
            }
        }
    }

private:
    static QRect cell(QPoint at) { return {at, QSize(9, 9)}; }
};

} // namespace

int main(int argc, char *argv[])
{
    // Blocked before Qt starts its threads, which inherit the mask; read below.
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &usr1, nullptr);
    qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    const char *mode = argc > 1 ? argv[1] : "wake";
    const bool repaint = std::strcmp(mode, "wake") != 0;
    const bool play = std::strcmp(mode, "play") == 0;
    QWidget window;
    window.setWindowTitle(QStringLiteral("wake_floor"));
    window.resize(656, 410);
    if (argc > 3) {
        window.move(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    window.setFont(font);
    int row = 0;
    auto label = [&](const char *text, int left, int top) {
        auto *shown = new QLabel(QString::fromUtf8(text), &window);
        shown->move(left, top);
        return shown;
    };
    for (const char *text : {"Čas:", "Délka:", "Rychlost:", "Rychlost parazita:"}) {
        label(text, 480, 16 + 16 * row++);
    }
    QLabel *clock = label("0", 528, 16);
    QLabel *speed = label("100", 576, 64);
    for (const char *text : {"Zvuky", "Ukousnutí ocasu", "Otrávená potrava", "Zakázat nabourání",
                             "Parazit", "Červený", "Modrý", "Zelený", "Žlutý", "Žádný", "pozadi 1",
                             "pozadi 2", "pozadi 3", "Nápověda", "START"}) {
        label(text, 488, 120 + 16 * row++ % 280);
    }
    QLabel *title = label("KOLOVRAT 5", 480, 320);
    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto *board = new Board(&window);
    board->setGeometry(8, 16, 441, 369);
    // The food, then a snake and a parasite of four squares each.
    board->squares[0] = {{16, 16}, Qt::green};
    for (int i = 0; i < 4; ++i) {
        board->squares[static_cast<std::size_t>(1 + i)] = {{400 + 8 * i, 168}, Qt::red};
        board->squares[static_cast<std::size_t>(5 + i)] = {{192, 200 + 8 * i}, Qt::cyan};
    }
    board->squares[9] = {{8, 360}, Qt::green};
    window.show();

    const QColor colors[] = {Qt::red, Qt::blue, Qt::yellow, Qt::magenta, Qt::black, Qt::green};
    int next = 0;
    QTimer flicker;
    flicker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&flicker, &QTimer::timeout, board, [&] {
        if (repaint) {
            board->recolor(0, colors[next++ % 6]);
        }
    });
    flicker.start(100);

    // Each step: every square takes its predecessor's place, the head steps on.
    auto step = [board](std::size_t first, QPoint direction) {
        for (std::size_t i = first + 3; i > first; --i) {
            board->move(i, board->squares[i - 1].at);
        }
        QPoint head = board->squares[first].at + direction;
        if (!QRect(0, 0, 441, 369).contains(QRect(head, QSize(9, 9)))) {
            head = QPoint(216, 184);
        }
        board->move(first, head);
    };
    QTimer snake;
    QTimer parasite;
    // The parasite: the body follows, the head steps towards the food, up first.
    unsigned seed = 1;
    auto chase = [&] {
        for (std::size_t i = 8; i > 5; --i) {
            board->move(i, board->squares[i - 1].at);
        }
        const QPoint head = board->squares[5].at;
        const QPoint food = board->squares[0].at;
        QPoint towards;
        if (food.y() < head.y()) {
            towards = {0, -8};
        } else if (head.x() < food.x()) {
            towards = {8, 0};
        } else if (head.y() < food.y()) {
            towards = {0, 8};
        } else if (food.x() < head.x()) {
            towards = {-8, 0};
        }
        board->move(5, head + towards);
        if (board->squares[5].at == food) {
            seed = seed * 1103515245U + 12345U;
            board->move(0, QPoint(8 * static_cast<int>((seed >> 16U) % 54U),
                                  8 * static_cast<int>((seed >> 8U) % 45U)));
            parasite.start(parasite.interval() - 2);
            speed->setText(QString::number(parasite.interval()));
        }
    };
    snake.setTimerType(Qt::PreciseTimer);
    parasite.setTimerType(Qt::PreciseTimer);
    QObject::connect(&snake, &QTimer::timeout, board, [&] { step(1, QPoint(-8, 0)); });
    QObject::connect(&parasite, &QTimer::timeout, board, chase);
    int tenths = 0;
    QTimer figure;
    figure.setTimerType(Qt::PreciseTimer);
    QObject::connect(&figure, &QTimer::timeout, clock,
                     [&] { clock->setText(QString::number(++tenths)); });
    QTimer poison;
    QObject::connect(&poison, &QTimer::timeout, board, [&] {
        board->move(9, QPoint(8 + (tenths * 37) % 432, 16 + (tenths * 53) % 352));
    });
    // As in the game, the game's timers start at START, out of step with the flicker,
    // which runs from start-up.
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, board, [&] {
        snake.start(500);
        parasite.start(100);
        figure.start(100);
        poison.start(2000);
    });
    if (play) {
        start.start(1037);
    }
    // SIGUSR1 starts the game's timers at once, so that the benchmark can start them
    // when it starts a game in the real program beside this one.
    const int signalFd = signalfd(-1, &usr1, SFD_NONBLOCK | SFD_CLOEXEC);
    QSocketNotifier startSignal(signalFd, QSocketNotifier::Read);
    QObject::connect(&startSignal, &QSocketNotifier::activated, board, [&] {
        signalfd_siginfo received{};
        while (read(signalFd, &received, sizeof received) == sizeof received) {
        }
        if (repaint && !snake.isActive()) {
            start.start(0);
        }
    });
    return application.exec();
}
