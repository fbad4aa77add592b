#include "accessibility/accessibility.h"

#include "painting/gauge_widget.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

namespace accessibility {

namespace {

// A check box or radio button. Toggle and Press both click it, as the mouse does: the
// model decides what its group does, and the button shows the outcome.
class CheckableAccessible final : public QAccessibleWidget
{
public:
    CheckableAccessible(QAbstractButton *button, QAccessible::Role role)
        : QAccessibleWidget(button, role)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return button()->text();
        }
        return QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == toggleAction() || action == pressAction()) {
            button()->click(); // does nothing while the button is disabled
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

// A window: a frame, active while it holds the focus. Qt reports a change of the active
// window on the bus as the change happens, before its widgets learn of it; taken from
// the widgets, the state would still be the old one, and the bus would hear the window
// left activated and the one that came up deactivated.
class WindowAccessible final : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QWindow *handle = widget()->windowHandle();
        state.active = handle != nullptr && handle == QGuiApplication::focusWindow();
        return state;
    }
};

// The gauge: a progress bar from 0 to 100.
class GaugeAccessible final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit GaugeAccessible(painting::GaugeWidget *gauge)
        : QAccessibleWidget(gauge, QAccessible::ProgressBar)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value) {
            return QStringLiteral("%1 %").arg(gauge()->progress());
        }
        return QAccessibleWidget::text(type);
    }
    QVariant currentValue() const override { return gauge()->progress(); }
    void setCurrentValue(const QVariant &) override {} // it only shows the speed
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    const painting::GaugeWidget *gauge() const
    {
        return static_cast<const painting::GaugeWidget *>(widget());
    }
};

// The status caption: a status bar whose name is its text, so that a change of the
// text (Qt's name-changed event) is read out as news.
class StatusAccessible final : public QAccessibleWidget
{
public:
    explicit StatusAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StatusBar) {}

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name) {
            return static_cast<const QLabel *>(widget())->text();
        }
        return QAccessibleWidget::text(type);
    }
};

// The label, of no size, that each window shows its news in.
constexpr const char *announcementProperty = "kolovratAnnouncement";

class AnnouncementAccessible final : public QAccessibleWidget
{
public:
    explicit AnnouncementAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name) {
            return static_cast<const QLabel *>(widget())->text();
        }
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface *accessibleFor(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget != nullptr && widget->property(windowProperty).toBool()) {
        return new WindowAccessible(widget);
    }
    if (auto *radio = qobject_cast<QRadioButton *>(object)) {
        return new CheckableAccessible(radio, QAccessible::RadioButton);
    }
    if (auto *box = qobject_cast<QCheckBox *>(object)) {
        return new CheckableAccessible(box, QAccessible::CheckBox);
    }
    if (auto *gauge = dynamic_cast<painting::GaugeWidget *>(object)) {
        return new GaugeAccessible(gauge);
    }
    auto *label = qobject_cast<QLabel *>(object);
    if (label != nullptr && label->property(statusProperty).toBool()) {
        return new StatusAccessible(label);
    }
    if (label != nullptr && label->property(announcementProperty).toBool()) {
        return new AnnouncementAccessible(label);
    }
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(accessibleFor);
}

void announce(QWidget *window, const QString &text)
{
    auto *news = window->findChild<QLabel *>(announcementProperty, Qt::FindDirectChildrenOnly);
    if (news == nullptr) {
        news = new QLabel(window);
        news->setObjectName(announcementProperty);
        news->setProperty(announcementProperty, true);
        news->setGeometry(0, 0, 0, 0);
    }
    // The news of one turn of the event loop is read as one: the screen reader reads the
    // label's text when it comes to the event, by then the last of them.
    constexpr const char *pending = "pending";
    if (news->property(pending).toBool()) {
        news->setText(news->text() + ", " + text);
        return;
    }
    news->setProperty(pending, true);
    news->hide();
    news->setText(text);
    QTimer::singleShot(0, news, [news] {
        news->setProperty(pending, false);
        news->show();
    });
}

} // namespace accessibility
