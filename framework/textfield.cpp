#include "framework/textfield.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/text.h"
#include "framework/widget_support.h"

namespace fw {

using widgets::FromQt;
using widgets::Require;
using widgets::ToQt;

namespace {

bool contextualClick = false;

// Marks the time a MouseDown handler runs for a press that asks for a contextual menu.
class ContextualScope {
 public:
  explicit ContextualScope(bool contextual) : saved_(contextualClick) { contextualClick = contextual; }
  ~ContextualScope() { contextualClick = saved_; }
  ContextualScope(const ContextualScope&) = delete;
  ContextualScope& operator=(const ContextualScope&) = delete;

 private:
  bool saved_;
};

// "#" admits one digit, any other character stands for itself; a run of n "#" admits up to n digits.
QString MaskPattern(const std::string& mask) {
  QString pattern;
  for (size_t i = 0; i < mask.size();) {
    if (mask[i] == '#') {
      size_t run = 0;
      while (i < mask.size() && mask[i] == '#') {
        ++run;
        ++i;
      }
      pattern += QStringLiteral("[0-9]{0,%1}").arg(run);
    } else {
      pattern += QRegularExpression::escape(QString(QChar(static_cast<uchar>(mask[i]))));
      ++i;
    }
  }
  return pattern;
}

// Checks an entry against a mask. Text from code need not fit the mask, so the text last kept counts
// as valid too, and so does deleting part of it. Any other change that does not fit puts the kept
// text back: QLineEdit takes back an invalid change only when the text before it was valid and only
// for typing, while undo, redo and a replaced selection would otherwise let such a change stand.
class MaskValidator : public QRegularExpressionValidator {
 public:
  MaskValidator(const std::string& mask, const QString& text, QObject* parent)
      : QRegularExpressionValidator(QRegularExpression(MaskPattern(mask)), parent), kept_(text) {}

  State validate(QString& input, int& position) const override {
    State state = QRegularExpressionValidator::validate(input, position);
    if (state == Invalid) {
      if (input != kept_ && !IsDeletionOfKept(input)) {
        input = kept_;
        position = std::min(position, static_cast<int>(kept_.size()));
      }
      state = Intermediate;
    }
    kept_ = input;
    return state;
  }
  // Text set from code stands as it is.
  void Keep(const QString& text) { kept_ = text; }

 private:
  // The kept text with one run of characters taken out.
  bool IsDeletionOfKept(const QString& input) const {
    if (input.size() >= kept_.size()) {
      return false;
    }
    qsizetype prefix = 0;
    while (prefix < input.size() && input[prefix] == kept_[prefix]) {
      ++prefix;
    }
    return kept_.endsWith(QStringView(input).mid(prefix));
  }

  mutable QString kept_;
};

// How the windows arrange their controls before they first appear (below, with the focus order).

}  // namespace

bool IsContextualClick() { return contextualClick; }

const ClassInfo& TextField::ClassOf() {
  static const ClassInfo info{"TextField",
                              &RectControl::ClassOf(),
                              {
                                  Prop<&TextField::SetBorder>("Border"),
                                  Prop<&TextField::SetPassword>("Password"),
                                  Prop<&TextField::SetUseFocusRing>("UseFocusRing"),
                                  Prop<&TextField::SetTextColor>("TextColor"),
                                  Prop<&TextField::SetBackColor>("BackColor"),
                                  Prop<&TextField::SetFormat>("Format"),
                                  Prop<&TextField::SetCueText>("CueText"),
                                  Prop<&TextField::SetText>("Text"),
                                  Prop<&TextField::SetMask>("Mask"),
                                  Prop<&TextField::SetReadOnly>("ReadOnly"),
                                  Prop<&TextField::SetLimitText>("LimitText"),
                                  Prop<&TextField::SetAcceptTabs>("AcceptTabs"),
                                  Prop<&TextField::SetAlignment>("Alignment"),
                                  Ignored("DataSource", PropertyType::String),
                                  Ignored("DataField", PropertyType::String),
                              }};
  return info;
}

namespace {
// The contrast of two colours, from 1 to 21, by their relative luminance (as accessibility checks
// measure it).
double Contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a) + 0.05;
  const double lb = luminance(b) + 0.05;
  return la > lb ? la / lb : lb / la;
}

// A disabled field's text stays readable: the desktop's disabled grey, moved toward the field's own
// text colour just far enough for 4.5:1 on the disabled background, so it still looks disabled.
void KeepDisabledTextReadable(QLineEdit& field) {
  constexpr double kReadable = 4.5;
  constexpr int kSteps = 32;
  QPalette palette = field.palette();
  const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
  const QColor text = palette.color(QPalette::Active, QPalette::Text);
  const QColor backs[] = {palette.color(QPalette::Disabled, QPalette::Base),
                          palette.color(QPalette::Disabled, QPalette::Window)};
  QColor readable = text;
  for (int step = 0; step <= kSteps; ++step) {
    const double t = double(step) / kSteps;
    const QColor mixed = QColor::fromRgbF(float(grey.redF() + (text.redF() - grey.redF()) * t),
                                          float(grey.greenF() + (text.greenF() - grey.greenF()) * t),
                                          float(grey.blueF() + (text.blueF() - grey.blueF()) * t)).toRgb();
    if (std::ranges::all_of(backs, [&](const QColor& back) { return Contrast(mixed, back) >= kReadable; })) {
      readable = mixed;
      break;
    }
  }
  palette.setColor(QPalette::Disabled, QPalette::Text, readable);
  field.setPalette(palette);
}

// An Alignment value, vertically centred; the default and any value outside the four are left.
Qt::Alignment QtAlignment(int32_t alignment) {
  switch (alignment) {
    case TextField::kAlignCentre:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextField::kAlignRight:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}
}  // namespace

QWidget* TextField::MakeWidget() {
  auto* field = new QLineEdit;
  field->setMaxLength(std::numeric_limits<int>::max());
  KeepDisabledTextReadable(*field);
  // A press of the right button goes to the MouseDown handler, which may pop up a menu.
  field->setContextMenuPolicy(Qt::NoContextMenu);
  QObject::connect(field, &QLineEdit::cursorPositionChanged, Link(), [this] { RaiseEventFromDesktop(kSelChange); });
  QObject::connect(field, &QLineEdit::selectionChanged, Link(), [this] { RaiseEventFromDesktop(kSelChange); });
  QObject::connect(field, &QLineEdit::textChanged, Link(), [this] { NoteChange(); });
  return field;
}

void TextField::ApplyFocusPolicy() {
  // A field outside the tab order still takes the focus when clicked, or it could not be typed in.
  if (Widget() != nullptr) {
    Widget()->setFocusPolicy(TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

bool TextField::FilterEvent(QObject* watched, QEvent* event) {
  // Not a cast that trusts the type: events still come while Qt destroys the widget.
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field == nullptr || watched != Widget()) {
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    bool contextual = mouse->button() == Qt::RightButton;
#ifdef Q_OS_MACOS
    // Qt reports the Control key as Meta on macOS.
    contextual = contextual || (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::MetaModifier));
#endif
    QPointer<QLineEdit> alive(field);
    if (contextual) {
      // An Edit menu popped up by the handler acts on this field.
      field->setFocus(Qt::MouseFocusReason);
    }
    const QPoint at = mouse->position().toPoint();
    ContextualScope scope(contextual);
    const bool consumed = RaiseEventFromDesktop(kMouseDown, at.x(), at.y());
    return consumed || !alive;
  }
  if (event->type() == QEvent::FocusIn &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
    // The insertion point appears: the selection changes before anything can be typed, so a handler
    // that sets up the field on SelChange (a mask, say) has done so before the first key. A click
    // places the caret itself, after MouseDown.
    RaiseEventFromDesktop(kSelChange);
    return false;
  }
  if (event->type() == QEvent::KeyPress && acceptTabs_ && !field->isReadOnly()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
      field->insert(QStringLiteral("\t"));
      return true;
    }
  }
  return false;
}

std::string TextField::Text() const {
  std::string shown = FromQt(Require<QLineEdit>(Widget())->text());
  if (!setBytes_.empty() && shown == shownForBytes_) {
    return setBytes_;
  }
  return shown;
}

void TextField::SetText(const std::string& text) {
  auto* field = Require<QLineEdit>(Widget());
  const QString value = ToQt(text);
  if (IsValidUtf8(text)) {
    setBytes_.clear();
    shownForBytes_.clear();
  } else {
    setBytes_ = text;
    shownForBytes_ = FromQt(value);
  }
  // Setting the text replaces it: the selection goes and the caret moves to the end, also for the
  // same text. Only when that would leave the field as it is does nothing change or repaint.
  if (field->text() == value && !field->hasSelectedText() && field->cursorPosition() == field->text().size()) {
    return;
  }
  // Text from code raises no event and is not checked against the mask.
  if (auto* validator = dynamic_cast<const MaskValidator*>(field->validator())) {
    const_cast<MaskValidator*>(validator)->Keep(value);
  }
  const QSignalBlocker blocker(field);
  field->setText(value);
  NoteChange();
}

int32_t TextField::Alignment() const { return alignment_; }

void TextField::SetAlignment(int32_t alignment) {
  alignment_ = alignment;
  Require<QLineEdit>(Widget())->setAlignment(QtAlignment(alignment));
}

Color TextField::TextColor() const { return textColor_; }

void TextField::SetTextColor(Color color) {
  textColor_ = color;
  widgets::SetColorRole(*Require<QLineEdit>(Widget()), QPalette::Text, color);
  KeepDisabledTextReadable(*Require<QLineEdit>(Widget()));
}

void TextField::SetBackColor(Color color) {
  widgets::SetColorRole(*Require<QLineEdit>(Widget()), QPalette::Base, color);
}

const std::string& TextField::Mask() const { return mask_; }

void TextField::SetMask(const std::string& mask) {
  auto* field = Require<QLineEdit>(Widget());
  if (mask == mask_ && (mask.empty() || field->validator() != nullptr)) {
    return;
  }
  mask_ = mask;
  const QValidator* old = field->validator();
  if (mask.empty()) {
    field->setValidator(nullptr);
  } else {
    field->setValidator(new MaskValidator(mask, field->text(), field));
  }
  delete old;
}

void TextField::SetBorder(bool value) { Require<QLineEdit>(Widget())->setFrame(value); }

void TextField::SetPassword(bool value) {
  Require<QLineEdit>(Widget())->setEchoMode(value ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::SetUseFocusRing(bool value) {
  Require<QLineEdit>(Widget())->setAttribute(Qt::WA_MacShowFocusRect, value);
}

// No design gives a format; the text is shown as it stands.
void TextField::SetFormat(const std::string& /*format*/) {}

void TextField::SetCueText(const std::string& text) { Require<QLineEdit>(Widget())->setPlaceholderText(ToQt(text)); }

void TextField::SetReadOnly(bool value) { Require<QLineEdit>(Widget())->setReadOnly(value); }

void TextField::SetLimitText(int32_t count) {
  // No limit unless one is given: QLineEdit's own default of 32767 would cut a longer value.
  Require<QLineEdit>(Widget())->setMaxLength(count > 0 ? count : std::numeric_limits<int>::max());
}

void TextField::SetAcceptTabs(bool value) { acceptTabs_ = value; }

}  // namespace fw
