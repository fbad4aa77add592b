#include "frontend/window_mirror.h"

#include "frontend/gauge_widget.h"
#include "frontend/group_box_widget.h"
#include "frontend/piece_layer.h"
#include "frontend/qt_conversions.h"
#include "frontend/x11_window_hints.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QString>
#include <QTimer>

#include <algorithm>

namespace frontend {

using toolkit::Change;
using toolkit::WidgetKind;

namespace {

void setTextColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

// Keeps one Qt widget in step with its model widget.
class WidgetMirror final : public toolkit::WidgetObserver
{
public:
    WidgetMirror(toolkit::Widget &model, QWidget *qt) : model_(model), qt_(qt)
    {
        model_.setObserver(this);
    }
    ~WidgetMirror() override { model_.setObserver(nullptr); }

    void showAll()
    {
        for (const Change change :
             {Change::Geometry, Change::Caption, Change::Font, Change::Enabled, Change::Checked,
              Change::Text, Change::Color, Change::Position, Change::Progress, Change::Picture}) {
            widgetChanged(model_, change);
        }
    }

    void widgetChanged(toolkit::Widget &, Change change) override
    {
        switch (change) {
        case Change::Geometry:
            showGeometry();
            break;
        case Change::Enabled:
            showEnabled();
            break;
        case Change::Visible:
            break; // windows only, see WindowMirror
        default:
            showContent(change);
            break;
        }
    }

private:
    void showGeometry()
    {
        const toolkit::Rect &r = model_.geometry();
        if (model_.kind() == WidgetKind::Label) {
            qt_->move(r.left, r.top);
            qt_->adjustSize();
        } else {
            qt_->setGeometry(r.left, r.top, r.width, r.height);
        }
    }

    void showEnabled()
    {
        const bool enabled = model_.isEnabled();
        // A disabled button hands the focus to its window, never to another button:
        // during a game no control may take Space or Enter from the keyboard handler.
        if (!enabled && qt_->hasFocus()) {
            qt_->window()->setFocus(Qt::OtherFocusReason);
        }
        qt_->setEnabled(enabled);
    }

    void showContent(Change change)
    {
        switch (model_.kind()) {
        case WidgetKind::Label: {
            auto &label = static_cast<toolkit::Label &>(model_);
            auto *qt = static_cast<QLabel *>(qt_);
            if (change == Change::Caption) {
                qt->setText(toQString(label.caption()));
            } else if (change == Change::Font) {
                qt->setFont(toQFont(label.font()));
                setTextColor(qt, QPalette::WindowText, toQColor(label.font().color));
            } else {
                return;
            }
            qt->adjustSize();
            break;
        }
        case WidgetKind::CheckBox:
            if (change == Change::Checked) {
                static_cast<QCheckBox *>(qt_)->setChecked(
                    static_cast<toolkit::CheckBox &>(model_).isChecked());
            }
            break;
        case WidgetKind::RadioButton:
            if (change == Change::Checked) {
                const bool checked = static_cast<toolkit::RadioButton &>(model_).isChecked();
                static_cast<QRadioButton *>(qt_)->setChecked(checked);
                // One tab stop per group, its checked button; the arrow keys reach the
                // others.
                qt_->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
            }
            break;
        case WidgetKind::Edit: {
            auto &edit = static_cast<toolkit::Edit &>(model_);
            auto *qt = static_cast<QLineEdit *>(qt_);
            if (change == Change::Text && qt->text() != toQString(edit.text())) {
                qt->setText(toQString(edit.text()));
            } else if (change == Change::Color) {
                setTextColor(qt, QPalette::Base, toQColor(edit.color()));
            }
            break;
        }
        case WidgetKind::TrackBar:
            if (change == Change::Position) {
                static_cast<QSlider *>(qt_)->setValue(
                    static_cast<toolkit::TrackBar &>(model_).position());
            }
            break;
        case WidgetKind::Gauge:
            if (change == Change::Progress || change == Change::Color) {
                qt_->update();
            }
            break;
        default:
            break;
        }
    }

    toolkit::Widget &model_;
    QWidget *qt_;
};

WindowMirror::WindowMirror(toolkit::Window &window) : window_(window)
{
    setWindowTitle(toQString(window.caption()));
    setFont(toQFont(window.font()));
    setAutoFillBackground(true);
    setTextColor(this, QPalette::Window, toQColor(window.color()));
    setFocusPolicy(Qt::ClickFocus);
    if (!window.hasTitleButtons()) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    const toolkit::Rect &r = window.geometry();
    move(r.left, r.top);
    if (window.frameStyle() == toolkit::FrameStyle::Fixed) {
        setFixedSize(r.width, r.height);
    } else {
        resize(r.width, r.height);
    }
    if (const auto &icon = window.icon()) {
        setWindowIcon(QIcon(QPixmap::fromImage(toQImage(*icon))));
    }
    buildChildren(window, this);
    if (!window.hasTitleButtons()) {
        winId(); // the hints go on the real window before the manager sees it
        requestTitleAndBorderOnly(*this, window.frameStyle() == toolkit::FrameStyle::Sizeable);
    }

    window.setObserver(this);
    showAsTheModelSays();
}

WindowMirror::~WindowMirror()
{
    window_.setObserver(nullptr);
}

void WindowMirror::widgetChanged(toolkit::Widget &, Change change)
{
    if (change == Change::Visible) {
        showAsTheModelSays();
    }
}

void WindowMirror::showAsTheModelSays()
{
    const bool firstShow = window_.isVisible() && !placed_;
    if (firstShow) {
        placed_ = true;
        fitOnScreen();
    }
    setVisible(window_.isVisible());
    if (firstShow) {
        // Framed by the manager by then: fit again with the frame's real size.
        QTimer::singleShot(100, this, [this] {
            if (frameMarginsOf(*this) != frameUsed_) {
                fitOnScreen();
            }
        });
    }
}

void WindowMirror::fitOnScreen()
{
    // Only where the program places its windows itself; a Wayland compositor does not
    // let it, and places them on its screen itself.
    if (!isX11Platform()) {
        return;
    }
    const toolkit::Rect &r = window_.geometry();
    const QScreen *screen = QGuiApplication::screenAt(QPoint(r.left, r.top));
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    // Before the manager has framed the window, the frame of a window it has framed
    // is the best guess.
    static QMargins lastKnownFrame;
    frameUsed_ = frameMarginsOf(*this);
    if (!frameUsed_.isNull()) {
        lastKnownFrame = frameUsed_;
    }
    const QMargins frame = frameUsed_.isNull() ? lastKnownFrame : frameUsed_;
    const QSize outer = size().grownBy(frame);
    const QRect area = screen->availableGeometry();
    // Just far enough in to fit; where it cannot fit, its top-left corner stays in.
    const int left = std::max(area.left(), std::min(r.left, area.right() + 1 - outer.width()));
    const int top = std::max(area.top(), std::min(r.top, area.bottom() + 1 - outer.height()));
    if (left == r.left && top == r.top) {
        return; // the model's place, where the window already stands
    }
    // The client area's place, which means the same framed or not.
    const QPoint client(left + frame.left(), top + frame.top());
    if (geometry().topLeft() != client) {
        setGeometry(QRect(client, size()));
    }
}

QWidget *WindowMirror::qtWidget(const toolkit::Widget &widget) const
{
    const auto found = qtWidgets_.find(&widget);
    return found != qtWidgets_.end() ? found->second : nullptr;
}

void WindowMirror::closeEvent(QCloseEvent *event)
{
    // Windows without title buttons go away only through their own button.
    if (!window_.hasTitleButtons()) {
        event->ignore();
        return;
    }
    window_.hide();
    event->accept();
    if (onClosed) {
        onClosed();
    }
}

void WindowMirror::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The manager has framed the window since it was placed: place it again with the
    // frame's real size.
    if (placed_ && isVisible() && frameMarginsOf(*this) != frameUsed_) {
        fitOnScreen();
    }
}

void WindowMirror::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A window without title buttons is put away only by the program. Where a manager
    // minimises it all the same, it comes back at once, as the program still holds it
    // open and would never show it again.
    if (event->type() == QEvent::WindowStateChange && !window_.hasTitleButtons() &&
        window_.isVisible() && (windowState() & Qt::WindowMinimized)) {
        QTimer::singleShot(0, this, [this] {
            if (window_.isVisible() && (windowState() & Qt::WindowMinimized)) {
                restoreWithoutActivating();
            }
        });
    }
    // Managers that activate it all the same hand the activation back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && handBackTo_) {
        handBackTo_->activateWindow();
        handBackTo_ = nullptr;
    }
}

void WindowMirror::restoreWithoutActivating()
{
    QWidget *active = QApplication::activeWindow();
    handBackTo_ = active != this ? active : nullptr;
    if (handBackTo_) {
        // Only the activation that the restoring brings.
        QTimer::singleShot(500, this, [this] { handBackTo_ = nullptr; });
    }
    requestNoActivationOnMap(*this);
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

void WindowMirror::build(toolkit::Widget &widget, QWidget *parent)
{
    QWidget *qt = nullptr;
    switch (widget.kind()) {
    case WidgetKind::Window:
        return;
    case WidgetKind::GroupBox:
        qt = new GroupBoxWidget(toQString(static_cast<toolkit::GroupBox &>(widget).caption()),
                                parent);
        break;
    case WidgetKind::Label:
        qt = new QLabel(parent);
        break;
    case WidgetKind::Button: {
        auto &model = static_cast<toolkit::Button &>(widget);
        auto *button = new QPushButton(toQString(model.caption()), parent);
        QObject::connect(button, &QPushButton::clicked, button, [&model] { model.click(); });
        qt = button;
        break;
    }
    case WidgetKind::CheckBox: {
        auto &model = static_cast<toolkit::CheckBox &>(widget);
        auto *box = new QCheckBox(toQString(model.caption()), parent);
        QObject::connect(box, &QCheckBox::clicked, box, [&model, box] {
            model.click();
            box->setChecked(model.isChecked());
        });
        qt = box;
        break;
    }
    case WidgetKind::RadioButton: {
        auto &model = static_cast<toolkit::RadioButton &>(widget);
        auto *radio = new QRadioButton(toQString(model.caption()), parent);
        // The model keeps the group exclusive; Qt only shows it.
        radio->setAutoExclusive(false);
        QObject::connect(radio, &QRadioButton::clicked, radio, [&model, radio] {
            model.click();
            radio->setChecked(model.isChecked());
        });
        qt = radio;
        break;
    }
    case WidgetKind::Edit: {
        auto &model = static_cast<toolkit::Edit &>(widget);
        auto *edit = new QLineEdit(parent);
        QObject::connect(edit, &QLineEdit::textEdited, edit,
                         [&model](const QString &text) { model.setText(text.toStdString()); });
        qt = edit;
        break;
    }
    case WidgetKind::TrackBar: {
        auto &model = static_cast<toolkit::TrackBar &>(widget);
        auto *slider = new QSlider(Qt::Horizontal, parent);
        slider->setRange(model.minimum(), model.maximum());
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(1);
        slider->setPageStep(1);
        QObject::connect(slider, &QSlider::valueChanged, slider,
                         [&model](int value) { model.setPosition(value); });
        qt = slider;
        break;
    }
    case WidgetKind::Gauge:
        qt = new GaugeWidget(static_cast<toolkit::Gauge &>(widget), parent);
        break;
    case WidgetKind::Shape:
    case WidgetKind::Image:
        return; // painted by their container's layer
    }
    qtWidgets_.emplace(&widget, qt);
    auto mirror = std::make_unique<WidgetMirror>(widget, qt);
    mirror->showAll();
    mirrors_.push_back(std::move(mirror));
    buildChildren(widget, qt);
}

void WindowMirror::buildChildren(toolkit::Widget &container, QWidget *qtContainer)
{
    const auto &children = container.children();
    if (std::any_of(children.begin(), children.end(),
                    [](const toolkit::Widget *child) { return PieceLayer::paints(*child); })) {
        auto *layer = new PieceLayer(container, qtContainer);
        for (const toolkit::Widget *child : children) {
            if (PieceLayer::paints(*child)) {
                qtWidgets_.emplace(child, layer);
            }
        }
    }
    for (toolkit::Widget *child : children) {
        build(*child, qtContainer);
    }
}

} // namespace frontend
