#include "mirrors/widget_mirrors.h"

#include "accessibility/accessibility.h"
#include "fonts/stand_in_fonts.h"
#include "fonts/text_fitting.h"
#include "painting/gauge_widget.h"
#include "painting/group_box_widget.h"
#include "painting/qt_conversions.h"
#include "toolkit/widgets.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

namespace mirrors {

using toolkit::Change;
using toolkit::WidgetKind;

namespace {

// The caption of the group box a control lies in, which names it for a reader.
QString groupCaption(const toolkit::Widget &model)
{
    // Only the direct parent counts. A control outside a group box gets an empty name.
    const toolkit::Widget *parent = model.parent();
    if (parent != nullptr && parent->kind() == WidgetKind::GroupBox) {
        return painting::toQString(static_cast<const toolkit::GroupBox *>(parent)->caption());
    }
    return {};
}

// How wide a text is in a font.
int advance(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

// A check box's or radio button's font, fitted to what its indicator leaves of it.
void fitCheckableText(QAbstractButton *button)
{
    const QString text = button->text();
    // What the size hint has beyond the text is the indicator and its spacing. With a hint of 80
    // and a text of 60 that is 20, so a button 100 wide leaves 80 for the text.
    const int indicator = button->sizeHint().width() - advance(button->font(), text);
    button->setFont(fonts::fittedFont(button->font(), button->width() - indicator,
                                      [&](const QFont &font) { return advance(font, text); }));
}

// The caption of the label that stands on a control's row, to its left, as a reader of
// the form sees what names the control.
QString rowCaption(const toolkit::Widget &model)
{
    // Tops must be equal and the label strictly to the left; the largest left wins. With labels at
    // 16 and 64 and the control at 104, the one at 64 names it. Without a match the name is empty.
    // The model must have a parent, which is used unchecked.
    const toolkit::Label *nearest = nullptr;
    for (const toolkit::Widget *sibling : model.parent()->children()) {
        if (sibling->kind() == WidgetKind::Label && sibling->top() == model.top() &&
            sibling->left() < model.left() &&
            (nearest == nullptr || sibling->left() > nearest->left())) {
            nearest = static_cast<const toolkit::Label *>(sibling);
        }
    }
    return nearest != nullptr ? painting::toQString(nearest->caption()) : QString();
}

class GroupBoxMirror final : public WidgetMirror
{
public:
    GroupBoxMirror(toolkit::GroupBox &model, QWidget *parent)
        : WidgetMirror(model,
                       new painting::GroupBoxWidget(painting::toQString(model.caption()), parent))
    {
        // Qt would name a group inside a group after the outer one.
        qt_->setAccessibleName(painting::toQString(model.caption()));
    }

protected:
    void showContent(Change change) override
    {
        // The title is given at construction; here its font is fitted to the room the box leaves
        // for a caption.
        if (change == Change::Caption) {
            auto *box = static_cast<painting::GroupBoxWidget *>(qt_);
            const QString caption = box->title();
            box->setTitleFont(
                fonts::fittedFont(box->font(), box->captionRoom(),
                                  [&](const QFont &font) { return advance(font, caption); }));
        }
    }
};

class LabelMirror final : public WidgetMirror
{
public:
    LabelMirror(toolkit::Label &model, QWidget *parent)
        : WidgetMirror(model, new QLabel(parent)), label_(model)
    {
        if (model.isStatus()) {
            qt_->setProperty(accessibility::statusProperty, true);
        }
    }

protected:
    // Labels size themselves to their text, the ink of its accents and descenders
    // included, which may reach past the font's ascent and descent: the label then
    // starts above its place, so that the text stays where it is.
    void showGeometry() override
    {
        qt_->move(label_.left(), label_.top() - qt_->contentsMargins().top());
        qt_->adjustSize();
    }
    void showContent(Change change) override
    {
        auto *qt = static_cast<QLabel *>(qt_);
        if (change == Change::Caption) {
            const QString caption = painting::toQString(label_.caption());
            if (label_.isStatus() && !qt->text().isEmpty() && caption != qt->text()) {
                accessibility::announce(qt->window(), caption);
            }
            qt->setText(caption);
        } else if (change == Change::Font) {
            painting::setPaletteColor(qt, QPalette::WindowText,
                                      painting::toQColor(label_.font().color));
        } else {
            return;
        }
        // Measured as the label sizes itself, which may round up the text's width.
        const QFont font = fonts::toQFont(label_.font());
        const int room = fonts::labelRoom(label_, QFontMetrics(font).height());
        qt->setFont(fonts::fittedFont(font, room, [qt](const QFont &candidate) {
            qt->setFont(candidate);
            return qt->sizeHint().width();
        }));
        const QFontMetrics fitted(qt->font());
        const QRect ink = fitted.tightBoundingRect(qt->text());
        qt->setContentsMargins(0, std::max(0, -ink.top() - fitted.ascent()), 0,
                               std::max(0, ink.bottom() + 1 - fitted.descent()));
        showGeometry();
        // Cut off even at the smallest size, as the parasite's wrapped interval is (ten
        // digits where the panel has room for three): the whole text shows on hovering.
        qt->setToolTip(qt->width() > room ? qt->text() : QString());
    }

private:
    toolkit::Label &label_;
};

class ButtonMirror final : public WidgetMirror
{
public:
    ButtonMirror(toolkit::Button &model, QWidget *parent)
        : WidgetMirror(model, new QPushButton(painting::toQString(model.caption()), parent))
    {
        // The Qt widget is the connection's context, so the connection ends with it. The model is
        // captured by reference and must live at least as long.
        QObject::connect(static_cast<QPushButton *>(qt_), &QPushButton::clicked, qt_,
                         [&model] { model.click(); });
    }

protected:
    void showContent(Change change) override
    {
        if (change == Change::Caption) {
            // The bevel takes three pixels each side.
            const QString text = static_cast<QPushButton *>(qt_)->text();
            // Uses the width the widget has now: START, 57 wide, leaves 51 for its text.
            qt_->setFont(fonts::fittedFont(qt_->font(), qt_->width() - 6,
                                           [&](const QFont &font) { return advance(font, text); }));
        }
    }
};

// A check box or a radio button: a click goes to the model, which decides, and the
// button shows the outcome.
class CheckableMirror final : public WidgetMirror
{
public:
    CheckableMirror(toolkit::CheckableButton &model, QAbstractButton *button)
        : WidgetMirror(model, button), model_(model)
    {
        // The model keeps a radio group exclusive; Qt only shows it.
        button->setAutoExclusive(false);
        QObject::connect(button, &QAbstractButton::clicked, button, [&model, button] {
            model.click();
            button->setChecked(model.isChecked());
        });
    }

protected:
    void showContent(Change change) override
    {
        auto *button = static_cast<QAbstractButton *>(qt_);
        if (change == Change::Checked) {
            const bool checked = model_.isChecked();
            button->setChecked(checked);
            // One tab stop per radio group, its checked button; the arrow keys reach the
            // others.
            if (model_.kind() == WidgetKind::RadioButton) {
                qt_->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
            }
        } else if (change == Change::Caption) {
            fitCheckableText(button);
        }
    }

private:
    toolkit::CheckableButton &model_;
};

class EditMirror final : public WidgetMirror
{
public:
    EditMirror(toolkit::Edit &model, QWidget *parent)
        : WidgetMirror(model, new QLineEdit(parent)), edit_(model)
    {
        // The name is looked up once, here, so the label on the row must already be in the model
        // with its caption.
        qt_->setAccessibleName(rowCaption(model));
        // Every change of the text, typed or set through assistive technology; the
        // model's own arrive here unchanged and change nothing.
        QObject::connect(static_cast<QLineEdit *>(qt_), &QLineEdit::textChanged, qt_,
                         [&model](const QString &text) { model.setText(text.toStdString()); });
    }

protected:
    void showContent(Change change) override
    {
        auto *qt = static_cast<QLineEdit *>(qt_);
        // Text that came from typing is already in the field. Setting it again would send the
        // cursor to the end and drop the selection and the undo history, so equal text is left
        // alone.
        if (change == Change::Text && qt->text() != painting::toQString(edit_.text())) {
            qt->setText(painting::toQString(edit_.text()));
        } else if (change == Change::Color) {
            painting::setPaletteColor(qt, QPalette::Base, painting::toQColor(edit_.color()));
            // The mark in words: green is a usable key, red one that is not.
            const toolkit::Color &mark = edit_.color();
            const QString words = mark == toolkit::clGreen ? QStringLiteral("klávesa v pořádku")
                                  : mark == toolkit::clRed ? QStringLiteral("chybná klávesa")
                                                           : QString();
            // The old description serves as memory of the last mark. While it is empty nothing is
            // announced, which keeps the first showing of a mark quiet.
            if (!qt->accessibleDescription().isEmpty() && words != qt->accessibleDescription()) {
                accessibility::announce(qt->window(), qt->accessibleName() + ": " + words);
            }
            qt->setAccessibleDescription(words);
        }
    }

private:
    toolkit::Edit &edit_;
};

class TrackBarMirror final : public WidgetMirror
{
public:
    TrackBarMirror(toolkit::TrackBar &model, QWidget *parent)
        : WidgetMirror(model, new QSlider(Qt::Horizontal, parent)), trackBar_(model)
    {
        auto *slider = static_cast<QSlider *>(qt_);
        slider->setAccessibleName(groupCaption(model));
        // Set before the signal is connected: a minimum above 0 makes the slider move its initial
        // value and emit valueChanged, which would overwrite the model's position. The real
        // position arrives later with Change::Position.
        slider->setRange(model.minimum(), model.maximum());
        slider->setTickPosition(QSlider::TicksBelow);
        // One tick for each position, and Page Up and Page Down move by one as the arrow keys do.
        slider->setTickInterval(1);
        slider->setPageStep(1);
        QObject::connect(slider, &QSlider::valueChanged, slider,
                         [&model](int value) { model.setPosition(value); });
    }

protected:
    void showContent(Change change) override
    {
        if (change == Change::Position) {
            // Qt emits valueChanged only when the value differs, so a position that came from the
            // slider stops here.
            static_cast<QSlider *>(qt_)->setValue(trackBar_.position());
        }
    }

private:
    toolkit::TrackBar &trackBar_;
};

class GaugeMirror final : public WidgetMirror
{
public:
    // The painted widget is handed the model itself, so a change needs no copying, only a repaint.
    GaugeMirror(toolkit::Gauge &model, QWidget *parent)
        : WidgetMirror(model, new painting::GaugeWidget(model, parent)), gauge_(model)
    {
        qt_->setAccessibleName(groupCaption(model));
    }

protected:
    void showContent(Change change) override
    {
        if (change == Change::Progress || change == Change::Color) {
            qt_->update();
        }
        // A new value is reported to assistive technology as well; a new color only repaints.
        if (change == Change::Progress) {
            QAccessibleValueChangeEvent event(qt_, gauge_.progress());
            QAccessible::updateAccessibility(&event);
        }
    }

private:
    const toolkit::Gauge &gauge_;
};

} // namespace

std::unique_ptr<WidgetMirror> WidgetMirror::create(toolkit::Widget &model, QWidget *parent)
{
    switch (model.kind()) {
    case WidgetKind::GroupBox:
        return std::make_unique<GroupBoxMirror>(static_cast<toolkit::GroupBox &>(model), parent);
    case WidgetKind::Label:
        return std::make_unique<LabelMirror>(static_cast<toolkit::Label &>(model), parent);
    case WidgetKind::Button:
        return std::make_unique<ButtonMirror>(static_cast<toolkit::Button &>(model), parent);
    case WidgetKind::CheckBox:
    case WidgetKind::RadioButton: {
        auto &button = static_cast<toolkit::CheckableButton &>(model);
        const QString caption = painting::toQString(button.caption());
        return std::make_unique<CheckableMirror>(
            button, model.kind() == WidgetKind::CheckBox
                        ? static_cast<QAbstractButton *>(new QCheckBox(caption, parent))
                        : new QRadioButton(caption, parent));
    }
    case WidgetKind::Edit:
        return std::make_unique<EditMirror>(static_cast<toolkit::Edit &>(model), parent);
    case WidgetKind::TrackBar:
        return std::make_unique<TrackBarMirror>(static_cast<toolkit::TrackBar &>(model), parent);
    case WidgetKind::Gauge:
        return std::make_unique<GaugeMirror>(static_cast<toolkit::Gauge &>(model), parent);
    case WidgetKind::Window:
    case WidgetKind::Shape:
    case WidgetKind::Image:
        break;
    }
    return nullptr;
}

void WidgetMirror::show(Change change)
{
    switch (change) {
    case Change::Geometry:
        showGeometry();
        break;
    case Change::Enabled:
        showEnabled();
        break;
    case Change::Visible:
        break; // windows only
    // Everything that depends on the kind of widget goes to the mirror class, which ignores the
    // changes it has no use for.
    default:
        showContent(change);
        break;
    }
}

void WidgetMirror::showAll()
{
    // Geometry leads because the caption steps read the widget's width to fit their fonts; in any
    // other order they would fit to a width the widget is about to lose. Visible is left out, as
    // show does nothing for it.
    for (const Change change :
         {Change::Geometry, Change::Caption, Change::Font, Change::Enabled, Change::Checked,
          Change::Text, Change::Color, Change::Position, Change::Progress, Change::Picture}) {
        show(change);
    }
}

void WidgetMirror::showGeometry()
{
    // The rectangle is relative to the parent in Qt, so the Qt parent has to match the model's.
    const toolkit::Rect &r = model_.geometry();
    qt_->setGeometry(r.left, r.top, r.width, r.height);
}

void WidgetMirror::showEnabled()
{
    const bool enabled = model_.isEnabled();
    // A disabled button hands the focus to its window, never to another button:
    // during a game no control may take Space or Enter from the keyboard handler.
    if (!enabled && qt_->hasFocus()) {
        qt_->window()->setFocus(Qt::OtherFocusReason);
    }
    // Disabled only after the focus has moved: Qt passes the focus to another widget by itself
    // when the one holding it is disabled.
    qt_->setEnabled(enabled);
}

} // namespace mirrors
