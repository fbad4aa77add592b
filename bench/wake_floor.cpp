// The least a program can do ten times a second on this machine, for comparison with
// the idle game: wake up from a Qt timer and do nothing ("wake"), or also recolour and
// repaint one 9 × 9 square as the flickering food does ("repaint").
//   wake_floor wake|repaint
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

class Square : public QWidget
{
public:
    using QWidget::QWidget;
    QColor fill = Qt::green;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.setBrush(fill);
        painter.drawRect(0, 0, 8, 8);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    const bool repaint = argc > 1 && std::strcmp(argv[1], "repaint") == 0;
    QWidget window;
    window.setWindowTitle(QStringLiteral("wake_floor"));
    window.resize(657, 417);
    auto *square = new Square(&window);
    square->setGeometry(16, 16, 9, 9);
    window.show();

    const QColor colours[] = {Qt::red, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan, Qt::green};
    int next = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, square, [&] {
        if (repaint) {
            square->fill = colours[next++ % 6];
            square->update();
        }
    });
    timer.start(100);
    return application.exec();
}
