// The plain Qt program the game is measured against: the game's four windows, each
// built from Qt's own widgets at the game's places, the main window shown and the
// other three created hidden at start-up, as a plain program creates its forms, the
// board showing the start picture, pozadi/none.jpg, read through Qt. It shows what the
// game shows, from Qt timers:
//   wake     nothing moves;
//   repaint  recolors and repaints one 9 × 9 square ten times a second, as the food's
//            flicker does;
//   play     also moves a snake of four squares every 500 ms and a parasite of four
//            every 100 ms, repainting the cells each one left and entered, counts a
//            clock figure on ten times a second and moves a poison square every 2 s,
//            as the first seconds of a game with the parasite and poison do; like
//            the game's, these timers start out of step with the flicker. As in the
//            game, the parasite chases the food: each catch moves the food, shortens
//            the parasite's interval by 2 ms, restarting its count, and shows the
//            new interval, so its steps drift out of step with the clock figure.
// Its timers are Qt's default ones, as a plain program's are. In repaint mode, SIGUSR1
// starts the play at once.
//   wake_floor wake|repaint|play [LEFT TOP]
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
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
    QPixmap picture; // the start picture, below the squares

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
            if (!picture.isNull()) {
                painter.drawPixmap(r, picture, r);
            }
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

// The game's windows of Qt's widgets, at the game's places. Returns the main window's
// clock and parasite speed figures and its board.
struct Forms
{
    QLabel *clock;
    QLabel *speed;
    Board *board;
};

QLabel *labelAt(QWidget *parent, const char *text, int left, int top)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->move(left, top);
    return label;
}

template <typename Control> Control *at(QWidget *parent, const char *text, QRect geometry)
{
    auto *control = new Control(QString::fromUtf8(text), parent);
    control->setGeometry(geometry);
    return control;
}

QGroupBox *group(QWidget *parent, const char *title, QRect geometry)
{
    return at<QGroupBox>(parent, title, geometry);
}

Forms buildForms(QWidget &main, std::array<QWidget, 3> &others)
{
    auto *boardPanel = group(&main, "Hrací plán", {0, 0, 457, 401});
    auto *board = new Board(boardPanel);
    board->setGeometry(8, 16, 441, 369);
    auto *score = group(&main, "Score", {464, 0, 129, 89});
    labelAt(score, "Čas:", 16, 16);
    QLabel *clock = labelAt(score, "0", 64, 16);
    labelAt(score, "Délka:", 16, 32);
    labelAt(score, "3", 64, 32);
    labelAt(score, "Rychlost:", 16, 48);
    labelAt(score, "1", 64, 48);
    labelAt(score, "Rychlost parazita:", 16, 64);
    QLabel *speed = labelAt(score, "100", 104, 64);
    auto *settings = group(&main, "Nastavení", {464, 96, 185, 217});
    int top = 24;
    for (const char *option :
         {"Zvuky", "Ukousnutí ocasu", "Otrávená potrava", "Zakázat nabourání", "Parazit"}) {
        at<QCheckBox>(settings, option, {8, top, 169, 17});
        top += 16;
    }
    auto *snakeColor = group(settings, "Barva hada", {8, 112, 73, 97});
    auto *picture = group(settings, "Obrázek pozadí", {88, 112, 89, 97});
    top = 24;
    for (const char *color : {"Červený", "Modrý", "Zelený", "Žlutý"}) {
        at<QRadioButton>(snakeColor, color, {8, top, 60, 17});
        top += 16;
    }
    top = 24;
    for (const char *name : {"Žádný", "pozadi 1", "pozadi 2", "pozadi 3"}) {
        at<QRadioButton>(picture, name, {8, top, 76, 17});
        top += 16;
    }
    at<QPushButton>(&main, "START", {592, 24, 57, 65});
    at<QPushButton>(&main, "Nápověda", {592, 0, 57, 25});
    QLabel *title = labelAt(&main, "KOLOVRAT 5", 480, 320);
    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    labelAt(&main, "Nejprve nastavuj, potom hraj!", 472, 368);

    QWidget &parasite = others[0];
    parasite.setWindowTitle(QStringLiteral("Parazit"));
    parasite.setGeometry(330, 199, 246, 175);
    labelAt(&parasite, "Nastavení parazita", 0, 0);
    at<QPushButton>(&parasite, "Uložit a zavřít", {8, 136, 233, 33});
    auto *speedGroup = group(&parasite, "Rychlost", {8, 24, 121, 105});
    auto *slider = new QSlider(Qt::Horizontal, speedGroup);
    slider->setGeometry(8, 16, 105, 45);
    slider->setRange(0, 5);
    labelAt(speedGroup, "Nejnižší", 8, 64);
    auto *gauge = new QProgressBar(speedGroup);
    gauge->setGeometry(8, 80, 100, 17);
    auto *parasiteColor = group(&parasite, "Barva", {136, 24, 105, 105});
    top = 24;
    for (const char *color : {"Modrá", "Šedá", "Hnědá", "Růžová"}) {
        at<QRadioButton>(parasiteColor, color, {8, top, 89, 17});
        top += 16;
    }

    QWidget &help = others[1];
    help.setWindowTitle(QStringLiteral("Nápověda"));
    help.setGeometry(212, 271, 498, 156);
    at<QPushButton>(&help, "Zavřít", {416, 0, 83, 25});
    auto *keys = group(&help, "Ovládání hada", {0, 0, 113, 153});
    top = 24;
    for (const char *row : {"Nahoru:", "Dolu:", "Doprava:", "Doleva:", "Zastavení:"}) {
        labelAt(keys, row, 8, top);
        labelAt(keys, "8", 72, top);
        top += 16;
    }
    labelAt(keys, "Rychlost:", 8, 104);
    labelAt(keys, "Mezerník", 64, 104);
    at<QPushButton>(keys, "Změnit", {8, 128, 97, 17});
    auto *food = group(&help, "Potrava", {120, 0, 233, 65});
    labelAt(food, "Základní potrava, prodloužení o 1", 40, 24);
    labelAt(food, "Otrávená potrava, zkrácení o 1", 40, 40);
    auto *goal = group(&help, "Cíl hry", {120, 72, 369, 41});
    labelAt(goal, "Cílem hry je dosáhnout maximální délky hada v co nejkratším možném čase", 8, 16);

    QWidget &remap = others[2];
    remap.setWindowTitle(QStringLiteral("Změna pohybu"));
    remap.setGeometry(341, 201, 186, 200);
    at<QPushButton>(&remap, "Zavřít a uložit", {0, 0, 185, 25});
    labelAt(&remap, "Směr", 16, 40);
    labelAt(&remap, "Klávesa", 96, 40);
    top = 64;
    for (const char *row : {"Nahoru", "Dolu", "Doprava", "Doleva", "Zastavení"}) {
        labelAt(&remap, row, 16, top);
        auto *edit = new QLineEdit(QStringLiteral("8"), &remap);
        edit->setGeometry(96, top, 81, 21);
        top += 24;
    }
    labelAt(&remap, "Pro stání je nutno klávesu držet.", 16, 184);
    return {clock, speed, board};
}

} // namespace

int main(int argc, char *argv[])
{
    // Blocked before Qt starts its threads, which inherit the mask; read below.
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &usr1, nullptr);
    QApplication application(argc, argv);
    const char *mode = argc > 1 ? argv[1] : "wake";
    const bool repaint = std::strcmp(mode, "wake") != 0;
    const bool play = std::strcmp(mode, "play") == 0;
    QWidget window;
    window.setWindowTitle(QStringLiteral("forms_floor"));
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
    std::array<QWidget, 3> others;
    for (QWidget &other : others) {
        other.setFont(font);
    }
    const Forms built = buildForms(window, others);
    QLabel *clock = built.clock;
    QLabel *speed = built.speed;
    Board *board = built.board;
    // The start picture, read as a plain program reads it: through Qt's JPEG plugin.
    board->picture = QPixmap(QStringLiteral("pozadi/none.jpg"));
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
    QObject::connect(&snake, &QTimer::timeout, board, [&] { step(1, QPoint(-8, 0)); });
    QObject::connect(&parasite, &QTimer::timeout, board, chase);
    int tenths = 0;
    QTimer figure;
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
