#include "framework/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <unordered_map>
#include <cmath>
#include <functional>
#include <limits>

#include "framework/errors.h"
#include "framework/runtime.h"

namespace fw {

namespace {

// Text without a size of its own is drawn at this many pixels (a point is a pixel, as on the
// 72-dpi grid the designs are drawn on).
constexpr int kDefaultTextPixels = 13;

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

// Sits on a control's widget: watches its events and is the context of its connections.
class ControlLink : public QObject {
 public:
  explicit ControlLink(std::function<bool(QObject*, QEvent*)> filter) : filter_(std::move(filter)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override { return filter_(watched, event); }

 private:
  std::function<bool(QObject*, QEvent*)> filter_;
};

// A radio button that a click selects but never deselects: the members of an array are kept
// exclusive by the framework, which lets code deselect every member.
class RadioWidget : public QRadioButton {
 public:
  RadioWidget() { setAutoExclusive(false); }

 protected:
  void nextCheckState() override { setChecked(true); }
};

// Two small arrow buttons, one above the other.
class ArrowsWidget : public QWidget {
 public:
  ArrowsWidget() : up(new QToolButton(this)), down(new QToolButton(this)) {
    for (QToolButton* button : {up, down}) {
      button->setAutoRepeat(true);
      button->setFocusPolicy(Qt::NoFocus);
    }
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
  }

  QToolButton* up;
  QToolButton* down;

 protected:
  void resizeEvent(QResizeEvent*) override {
    const int upper = height() / 2;
    up->setGeometry(0, 0, width(), upper);
    down->setGeometry(0, upper, width(), height() - upper);
  }
};

QString ToQt(const std::string& text) { return QString::fromStdString(text); }
std::string FromQt(const QString& text) { return text.toStdString(); }
QColor ToQt(Color color) { return QColor(color.red, color.green, color.blue); }

QStringList SplitList(const std::string& items) {
  if (items.empty()) {
    return {};
  }
  return ToQt(items).split(QChar('\r'));
}

// The origin of ancestor's coordinates in widget's, walking up the parents; (0,0) when
// ancestor is not above widget.
QPoint OffsetFrom(const QWidget* widget, const QWidget* ancestor) {
  QPoint offset;
  for (const QWidget* w = widget; w != nullptr && w != ancestor; w = w->parentWidget()) {
    if (w->isWindow()) {
      return QPoint();
    }
    offset -= w->pos();
  }
  return offset;
}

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
ControlArrangement& Arrangement();

template <class W>
W* Require(QWidget* widget) {
  if (widget == nullptr) {
    throw NilObjectException("The control has no widget");
  }
  return static_cast<W*>(widget);
}

}  // namespace

bool IsContextualClick() { return contextualClick; }

// ---- Control ----

void Control::FromDesktop(const std::function<void()>& work) { Guarded(work); }

const ClassInfo& Control::ClassOf() {
  static const ClassInfo info{"Control",
                              &Object::ClassOf(),
                              {
                                  Prop<&Control::SetName>("Name"),
                                  Prop<&Control::SetIndex>("Index"),
                              }};
  return info;
}

// ---- RectControl ----

const ClassInfo& RectControl::ClassOf() {
  static const ClassInfo info{"RectControl",
                              &Control::ClassOf(),
                              {
                                  Prop<&RectControl::SetLeft>("Left"),
                                  Prop<&RectControl::SetTop>("Top"),
                                  Prop<&RectControl::SetWidth>("Width"),
                                  Prop<&RectControl::SetHeight>("Height"),
                                  // The windows cannot be resized: the locks have nothing to keep.
                                  Ignored("LockLeft", PropertyType::Boolean),
                                  Ignored("LockTop", PropertyType::Boolean),
                                  Ignored("LockRight", PropertyType::Boolean),
                                  Ignored("LockBottom", PropertyType::Boolean),
                                  Prop<&RectControl::SetTabPanelIndex>("TabPanelIndex"),
                                  Prop<&RectControl::SetTabIndex>("TabIndex"),
                                  Prop<&RectControl::SetTabStop>("TabStop"),
                                  Prop<&RectControl::SetEnabled>("Enabled"),
                                  Prop<&RectControl::SetVisible>("Visible"),
                                  Prop<&RectControl::SetHelpTag>("HelpTag"),
                                  // Qt already draws the controls of an inactive window inactive.
                                  Ignored("AutoDeactivate", PropertyType::Boolean),
                                  Prop<&RectControl::SetInitialParent>("InitialParent"),
                                  Prop<&RectControl::SetTextFont>("TextFont"),
                                  Prop<&RectControl::SetBold>("Bold"),
                                  Prop<&RectControl::SetItalic>("Italic"),
                                  Prop<&RectControl::SetUnderline>("Underline"),
                              }};
  return info;
}

struct RectControl::Widgets {
  QPointer<QWidget> widget;
  QPointer<QObject> link;
};

RectControl::RectControl() : widgets_(std::make_unique<Widgets>()) {}

RectControl::~RectControl() {
  // The link goes first: no signal or event reaches this half-destroyed control.
  delete widgets_->link.data();
  delete widgets_->widget.data();
}

void RectControl::Constructor() {
  if (widgets_->widget) {
    return;
  }
  Window* window = TrueWindow();
  if (window == nullptr) {
    throw NilObjectException("A control was constructed without its window");
  }
  window->ArrangeControlsWith(Arrangement());
  auto* link = new ControlLink([this](QObject* watched, QEvent* event) { return FilterEvent(watched, event); });
  widgets_->link = link;
  QWidget* widget = MakeWidget();
  widget->setParent(window->ContentArea());
  link->setParent(widget);
  widget->installEventFilter(link);
  widgets_->widget = widget;
  ApplyFont();
  ApplyFocusPolicy();
  widget->setEnabled(enabled_);
  widget->setToolTip(ToQt(helpTag_));
  // Shows with the window, or at once on a window already on screen.
  widget->setVisible(visible_);
  Place();
}

QObject* RectControl::Link() const { return widgets_->link.data(); }

QWidget* RectControl::Widget() const { return widgets_->widget.data(); }

bool RectControl::FilterEvent(QObject*, QEvent*) { return false; }

void RectControl::SetLeft(int32_t value) {
  left_ = value;
  Place();
}

void RectControl::SetTop(int32_t value) {
  top_ = value;
  Place();
}

void RectControl::SetWidth(int32_t value) {
  width_ = value;
  Place();
}

void RectControl::SetHeight(int32_t value) {
  height_ = value;
  Place();
}

void RectControl::SetEnabled(bool value) {
  if (value == enabled_) {
    return;
  }
  enabled_ = value;
  NoteChange();
  if (widgets_->widget) {
    widgets_->widget->setEnabled(value);
  }
}

void RectControl::SetVisible(bool value) {
  visible_ = value;
  if (widgets_->widget) {
    widgets_->widget->setVisible(value);
  }
}

void RectControl::SetHelpTag(const std::string& value) {
  if (value == helpTag_) {
    return;
  }
  helpTag_ = value;
  NoteChange();
  if (widgets_->widget) {
    widgets_->widget->setToolTip(ToQt(value));
  }
}

void RectControl::SetTabPanelIndex(int32_t value) {
  tabPanelIndex_ = value;
  Place();
}

void RectControl::SetTabStop(bool value) {
  tabStop_ = value;
  ApplyFocusPolicy();
}

void RectControl::ApplyFocusPolicy() {
  if (widgets_->widget) {
    widgets_->widget->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::NoFocus);
  }
}

void RectControl::SetInitialParent(const std::string& name) {
  initialParent_ = name;
  Place();
}

void RectControl::SetTextFont(const std::string& name) {
  if (name == fontName_) {
    return;  // the constructor applied the font already
  }
  fontName_ = name;
  ApplyFont();
}

void RectControl::SetBold(bool value) {
  if (value == bold_) {
    return;  // the constructor applied the font already
  }
  bold_ = value;
  ApplyFont();
}

void RectControl::SetItalic(bool value) {
  if (value == italic_) {
    return;  // the constructor applied the font already
  }
  italic_ = value;
  ApplyFont();
}

void RectControl::SetUnderline(bool value) {
  if (value == underline_) {
    return;  // the constructor applied the font already
  }
  underline_ = value;
  ApplyFont();
}

void RectControl::SetTextSize(float points) {
  if (points == textSize_) {
    return;  // the constructor applied the font already
  }
  textSize_ = points;
  ApplyFont();
}

void RectControl::ApplyFont() {
  if (!widgets_->widget) {
    return;
  }
  QFont font = QApplication::font();
  // "System" is the desktop's interface font.
  font.setFamily(fontName_.empty() || fontName_ == "System" ? QApplication::font().family() : ToQt(fontName_));
  const int pixels = textSize_ > 0 ? std::max(1, static_cast<int>(std::lround(textSize_))) : kDefaultTextPixels;
  font.setPixelSize(pixels);
  font.setBold(bold_);
  font.setItalic(italic_);
  font.setUnderline(underline_);
  widgets_->widget->setFont(font);
}

void RectControl::Refresh(bool immediately) {
  if (!widgets_->widget) {
    return;
  }
  if (immediately) {
    widgets_->widget->repaint();
  } else {
    widgets_->widget->update();
  }
}

QWidget* RectControl::ChildContainer(int32_t) const { return widgets_->widget.data(); }

QWidget* RectControl::Container() const {
  QWidget* content = TrueWindow()->ContentArea();
  if (initialParent_.empty()) {
    return content;
  }
  auto parent = std::dynamic_pointer_cast<RectControl>(TrueWindow()->ControlByName(initialParent_));
  if (!parent || parent.get() == this) {
    return content;
  }
  QWidget* container = parent->ChildContainer(tabPanelIndex_);
  // A container inside this very control would make a loop of parents.
  if (container == nullptr || container == widgets_->widget || widgets_->widget->isAncestorOf(container) ||
      !content->isAncestorOf(container)) {
    return content;
  }
  return container;
}

void RectControl::Place() {
  // Without its widget the window may be gone too: nothing to place.
  if (!widgets_->widget || TrueWindow() == nullptr) {
    return;
  }
  QWidget* content = TrueWindow()->ContentArea();
  QWidget* container = Container();
  if (widgets_->widget->parentWidget() != container) {
    widgets_->widget->setParent(container);
    // A widget given a new parent is hidden; it shows again as the control says.
    widgets_->widget->setVisible(visible_);
  }
  const QPoint origin = OffsetFrom(container, content);
  widgets_->widget->setGeometry(origin.x() + left_, origin.y() + top_, std::max(width_, 0), std::max(height_, 0));
}

// ---- Preparing a window's controls before it first appears ----

namespace {

// The controls of a window by the widget that contains theirs, each list in creation order.
using ControlsByContainer = std::unordered_map<const QWidget*, std::vector<RectControl*>>;

// The controls whose widgets lie directly in container, by TabIndex (creation order among
// equals), each followed by the controls inside it.
void AppendFocusOrder(const ControlsByContainer& controls, const QWidget* container, std::vector<QWidget*>& order) {
  auto found = controls.find(container);
  if (found == controls.end()) {
    return;
  }
  std::vector<RectControl*> members = found->second;
  std::stable_sort(members.begin(), members.end(),
                   [](const RectControl* a, const RectControl* b) { return a->TabIndex() < b->TabIndex(); });
  for (RectControl* control : members) {
    order.push_back(control->Widget());
    AppendFocusOrder(controls, control->Widget(), order);
    if (auto* panel = dynamic_cast<TabPanel*>(control)) {
      for (int32_t page = 1; page <= panel->PanelCount(); ++page) {
        AppendFocusOrder(controls, panel->ChildContainer(page), order);
      }
    }
  }
}

// Places the controls with a rectangle on their containers and orders the keyboard focus by TabIndex.
class RectControlArrangement final : public ControlArrangement {
 public:
  void Arrange(Window& window) override;
};

ControlArrangement& Arrangement() {
  static RectControlArrangement arrangement;
  return arrangement;
}

}  // namespace

void RectControlArrangement::Arrange(Window& window) {
  for (size_t i = 0; i < window.ControlCount(); ++i) {
    if (auto* control = dynamic_cast<RectControl*>(window.ControlAt(i).get())) {
      control->Place();
    }
  }
  ControlsByContainer controls;
  for (size_t i = 0; i < window.ControlCount(); ++i) {
    auto* control = dynamic_cast<RectControl*>(window.ControlAt(i).get());
    if (control != nullptr && control->Widget() != nullptr) {
      controls[control->Widget()->parentWidget()].push_back(control);
    }
  }
  std::vector<QWidget*> order;
  AppendFocusOrder(controls, window.ContentArea(), order);
  for (size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

// ---- TabPanel ----

const ClassInfo& TabPanel::ClassOf() {
  static const ClassInfo info{"TabPanel",
                              &RectControl::ClassOf(),
                              {
                                  Prop<&TabPanel::SetTabDefinition>("TabDefinition"),
                                  Prop<&TabPanel::SetSmallTabs>("SmallTabs"),
                                  Prop<&TabPanel::SetValue>("Value"),
                              }};
  return info;
}

QWidget* TabPanel::MakeWidget() {
  auto* tabs = new QTabWidget;
  // The pages get their places from the tab widget's layout, which runs when it is shown.
  if (auto* stack = tabs->findChild<QStackedWidget*>()) {
    stack->installEventFilter(Link());
  }
  return tabs;
}

void TabPanel::SetTabDefinition(const std::string& pages) {
  auto* tabs = Require<QTabWidget>(Widget());
  const QStringList titles = SplitList(pages);
  for (int i = 0; i < titles.size(); ++i) {
    if (i < tabs->count()) {
      tabs->setTabText(i, titles[i]);
    } else {
      auto* page = new QWidget;
      page->installEventFilter(Link());
      tabs->addTab(page, titles[i]);
    }
  }
  while (tabs->count() > titles.size()) {
    tabs->removeTab(tabs->count() - 1);
  }
  PlaceChildren();
}

int32_t TabPanel::PanelCount() const { return Widget() ? Require<QTabWidget>(Widget())->count() : 0; }

int32_t TabPanel::Value() const { return Require<QTabWidget>(Widget())->currentIndex(); }

void TabPanel::SetValue(int32_t page) {
  auto* tabs = Require<QTabWidget>(Widget());
  if (page >= 0 && page < tabs->count()) {
    tabs->setCurrentIndex(page);
  }
}

void TabPanel::SetSmallTabs(bool value) {
  // The tabs take the size of the panel's text; the value is kept for the code that asks.
  smallTabs_ = value;
}

QWidget* TabPanel::ChildContainer(int32_t tabPanelIndex) const {
  auto* tabs = Require<QTabWidget>(Widget());
  if (tabPanelIndex >= 1 && tabPanelIndex <= tabs->count()) {
    return tabs->widget(tabPanelIndex - 1);
  }
  return tabs;
}

void TabPanel::ApplyFocusPolicy() {
  RectControl::ApplyFocusPolicy();
  if (Widget() != nullptr) {
    Require<QTabWidget>(Widget())->tabBar()->setFocusPolicy(TabStop() ? Qt::StrongFocus : Qt::NoFocus);
  }
}

bool TabPanel::FilterEvent(QObject* watched, QEvent* event) {
  if (watched != Widget() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    PlaceChildren();
  }
  return false;
}

void TabPanel::PlaceChildren() {
  auto* tabs = qobject_cast<QTabWidget*>(Widget());
  if (tabs == nullptr) {
    return;
  }
  Window* window = TrueWindow();
  for (size_t i = 0; i < window->ControlCount(); ++i) {
    auto* control = dynamic_cast<RectControl*>(window->ControlAt(i).get());
    if (control != nullptr && control->Widget() != nullptr && control->Widget()->parentWidget() != nullptr &&
        tabs->indexOf(control->Widget()->parentWidget()) >= 0) {
      control->Place();
    }
  }
}

// ---- GroupBox ----

const ClassInfo& GroupBox::ClassOf() {
  static const ClassInfo info{"GroupBox", &RectControl::ClassOf(), {Prop<&GroupBox::SetCaption>("Caption")}};
  return info;
}

QWidget* GroupBox::MakeWidget() { return new QGroupBox; }

std::string GroupBox::Caption() const { return FromQt(Require<QGroupBox>(Widget())->title()); }

void GroupBox::SetCaption(const std::string& caption) {
  auto* box = Require<QGroupBox>(Widget());
  if (box->title() != ToQt(caption)) {
    box->setTitle(ToQt(caption));
  }
}

// ---- Label ----

const ClassInfo& Label::ClassOf() {
  static const ClassInfo info{"Label",
                              &RectControl::ClassOf(),
                              {
                                  Prop<&Label::SetText>("Text"),
                                  Prop<&Label::SetTextAlign>("TextAlign"),
                                  Prop<&Label::SetTextColor>("TextColor"),
                                  Prop<&Label::SetMultiLine>("MultiLine"),
                                  Prop<&Label::SetSelectable>("Selectable"),
                                  Prop<&Label::SetTransparent>("Transparent"),
                                  Ignored("DataSource", PropertyType::String),
                                  Ignored("DataField", PropertyType::String),
                              }};
  return info;
}

QWidget* Label::MakeWidget() {
  auto* label = new QLabel;
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

namespace {
// Colours one role of a widget's palette; a disabled widget keeps the desktop's disabled look.
void SetColorRole(QWidget& widget, QPalette::ColorRole role, Color color) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Active, role, ToQt(color));
  palette.setColor(QPalette::Inactive, role, ToQt(color));
  widget.setPalette(palette);
}

// A design's horizontal alignment, vertically centred: the value for centre, the next for right,
// anything else left (labels count from left 0, text fields from default 0 and left 1).
Qt::Alignment DesignAlignment(int32_t value, int32_t centre) {
  const Qt::Alignment horizontal =
      value == centre ? Qt::AlignHCenter : (value == centre + 1 ? Qt::AlignRight : Qt::AlignLeft);
  return horizontal | Qt::AlignVCenter;
}
}  // namespace

std::string Label::Text() const { return FromQt(Require<QLabel>(Widget())->text()); }

void Label::SetText(const std::string& text) {
  auto* label = Require<QLabel>(Widget());
  const QString value = ToQt(text);
  if (label->text() != value) {
    label->setText(value);
    NoteChange();
  }
}

int32_t Label::TextAlign() const { return textAlign_; }

void Label::SetTextAlign(int32_t alignment) {
  textAlign_ = alignment;
  Require<QLabel>(Widget())->setAlignment(DesignAlignment(alignment, 1));
}

Color Label::TextColor() const { return textColor_; }

void Label::SetTextColor(Color color) {
  textColor_ = color;
  SetColorRole(*Require<QLabel>(Widget()), QPalette::WindowText, color);
}

void Label::SetMultiLine(bool value) { Require<QLabel>(Widget())->setWordWrap(value); }

void Label::SetSelectable(bool value) {
  Require<QLabel>(Widget())->setTextInteractionFlags(value ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void Label::SetTransparent(bool value) {
  // A label paints no background of its own either way; the value is kept for the code that asks.
  transparent_ = value;
}

// ---- TextField ----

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

std::string TextField::Text() const { return FromQt(Require<QLineEdit>(Widget())->text()); }

void TextField::SetText(const std::string& text) {
  auto* field = Require<QLineEdit>(Widget());
  const QString value = ToQt(text);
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
  Require<QLineEdit>(Widget())->setAlignment(DesignAlignment(alignment, 2));
}

Color TextField::TextColor() const { return textColor_; }

void TextField::SetTextColor(Color color) {
  textColor_ = color;
  SetColorRole(*Require<QLineEdit>(Widget()), QPalette::Text, color);
  KeepDisabledTextReadable(*Require<QLineEdit>(Widget()));
}

void TextField::SetBackColor(Color color) {
  SetColorRole(*Require<QLineEdit>(Widget()), QPalette::Base, color);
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

// ---- CheckBox ----

const ClassInfo& CheckBox::ClassOf() {
  static const ClassInfo info{"CheckBox",
                              &RectControl::ClassOf(),
                              {
                                  Prop<&CheckBox::SetCaption>("Caption"),
                                  Prop<&CheckBox::SetState>("State"),
                                  Prop<&CheckBox::SetValue>("Value"),
                                  Ignored("DataSource", PropertyType::String),
                                  Ignored("DataField", PropertyType::String),
                              }};
  return info;
}

QWidget* CheckBox::MakeWidget() {
  auto* box = new QCheckBox;
  QObject::connect(box, &QCheckBox::clicked, Link(), [this, box] {
    // A click leaves the indeterminate state for good.
    box->setTristate(box->checkState() == Qt::PartiallyChecked);
    RaiseEventFromDesktop(kAction);
  });
  return box;
}

std::string CheckBox::Caption() const { return FromQt(Require<QCheckBox>(Widget())->text()); }

void CheckBox::SetCaption(const std::string& caption) {
  auto* box = Require<QCheckBox>(Widget());
  if (box->text() != ToQt(caption)) {
    box->setText(ToQt(caption));
  }
}

bool CheckBox::Value() const { return Require<QCheckBox>(Widget())->checkState() == Qt::Checked; }

void CheckBox::SetValue(bool value) { SetState(value ? 1 : 0); }

int32_t CheckBox::State() const {
  switch (Require<QCheckBox>(Widget())->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    case Qt::Unchecked:
      break;
  }
  return 0;
}

void CheckBox::SetState(int32_t state) {
  auto* box = Require<QCheckBox>(Widget());
  {
    const QSignalBlocker blocker(box);
    box->setTristate(state == 2);
    box->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  }
  RaiseEvent(kAction);
}

// ---- RadioButton ----

const ClassInfo& RadioButton::ClassOf() {
  static const ClassInfo info{"RadioButton",
                              &RectControl::ClassOf(),
                              {
                                  Prop<&RadioButton::SetCaption>("Caption"),
                                  Prop<&RadioButton::SetValue>("Value"),
                              }};
  return info;
}

void RadioButton::Constructor(int32_t index) {
  SetIndex(index);
  RectControl::Constructor();
}

QWidget* RadioButton::MakeWidget() {
  auto* button = new RadioWidget;
  QObject::connect(button, &QRadioButton::clicked, Link(), [this] {
    DeselectOthers();
    RaiseEventFromDesktop(kAction);
  });
  return button;
}

std::string RadioButton::Caption() const { return FromQt(Require<QRadioButton>(Widget())->text()); }

void RadioButton::SetCaption(const std::string& caption) {
  auto* button = Require<QRadioButton>(Widget());
  if (button->text() != ToQt(caption)) {
    button->setText(ToQt(caption));
  }
}

bool RadioButton::Value() const { return Require<QRadioButton>(Widget())->isChecked(); }

void RadioButton::SetValue(bool value) {
  auto* button = Require<QRadioButton>(Widget());
  {
    const QSignalBlocker blocker(button);
    button->setChecked(value);
  }
  if (value) {
    DeselectOthers();
  }
  RaiseEvent(kAction);
}

void RadioButton::DeselectOthers() {
  Window* window = TrueWindow();
  if (window == nullptr || Name().empty()) {
    return;
  }
  for (size_t i = 0; i < window->ControlCount(); ++i) {
    auto* other = dynamic_cast<RadioButton*>(window->ControlAt(i).get());
    if (other != nullptr && other != this && other->Name() == Name() && other->Widget() != nullptr) {
      auto* button = static_cast<QRadioButton*>(other->Widget());
      const QSignalBlocker blocker(button);
      button->setChecked(false);
    }
  }
}

// ---- PushButton ----

const ClassInfo& PushButton::ClassOf() {
  static const ClassInfo info{"PushButton",
                              &RectControl::ClassOf(),
                              {
                                  Prop<&PushButton::SetCaption>("Caption"),
                                  Prop<&PushButton::SetDefault>("Default"),
                                  Prop<&PushButton::SetCancel>("Cancel"),
                                  Prop<&PushButton::SetButtonStyle>("ButtonStyle"),
                              }};
  return info;
}

QWidget* PushButton::MakeWidget() {
  auto* button = new QPushButton;
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, Link(), [this] { RaiseEventFromDesktop(kAction); });
  return button;
}

std::string PushButton::Caption() const { return FromQt(Require<QPushButton>(Widget())->text()); }

void PushButton::SetCaption(const std::string& caption) {
  auto* button = Require<QPushButton>(Widget());
  if (button->text() != ToQt(caption)) {
    button->setText(ToQt(caption));
  }
}

void PushButton::SetDefault(bool value) { Require<QPushButton>(Widget())->setDefault(value); }

void PushButton::SetCancel(bool value) { cancel_ = value; }

void PushButton::SetButtonStyle(int32_t style) {
  // Every style draws as the desktop's ordinary push button.
  buttonStyle_ = style;
}

void PushButton::Push() {
  if (Enabled()) {
    RaiseEvent(kAction);
  }
}

// ---- PopupMenu ----

const ClassInfo& PopupMenu::ClassOf() {
  static const ClassInfo info{"PopupMenu",
                              &RectControl::ClassOf(),
                              {
                                  Prop<&PopupMenu::SetInitialValue>("InitialValue"),
                                  Prop<&PopupMenu::SetListIndex>("ListIndex"),
                                  Ignored("DataSource", PropertyType::String),
                                  Ignored("DataField", PropertyType::String),
                              }};
  return info;
}

QWidget* PopupMenu::MakeWidget() {
  auto* box = new QComboBox;
  QObject::connect(box, &QComboBox::activated, Link(), [this] { RaiseEventFromDesktop(kChange); });
  return box;
}

void PopupMenu::SetInitialValue(const std::string& items) {
  auto* box = Require<QComboBox>(Widget());
  const QSignalBlocker blocker(box);
  box->clear();
  box->addItems(SplitList(items));
  // A new list has no row selected.
  box->setCurrentIndex(-1);
}

int32_t PopupMenu::ListCount() const { return Require<QComboBox>(Widget())->count(); }

std::string PopupMenu::List(int32_t row) const { return FromQt(Require<QComboBox>(Widget())->itemText(row)); }

int32_t PopupMenu::ListIndex() const { return Require<QComboBox>(Widget())->currentIndex(); }

void PopupMenu::SetListIndex(int32_t row) {
  auto* box = Require<QComboBox>(Widget());
  {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(row >= 0 && row < box->count() ? row : -1);
  }
  RaiseEvent(kChange);
}

std::string PopupMenu::Text() const { return FromQt(Require<QComboBox>(Widget())->currentText()); }

// ---- UpDownArrows ----

const ClassInfo& UpDownArrows::ClassOf() {
  static const ClassInfo info{
      "UpDownArrows", &RectControl::ClassOf(), {Prop<&UpDownArrows::SetAcceptFocus>("AcceptFocus")}};
  return info;
}

QWidget* UpDownArrows::MakeWidget() {
  auto* arrows = new ArrowsWidget;
  QObject::connect(arrows->up, &QToolButton::clicked, Link(), [this] { RaiseEventFromDesktop(kUp); });
  QObject::connect(arrows->down, &QToolButton::clicked, Link(), [this] { RaiseEventFromDesktop(kDown); });
  return arrows;
}

void UpDownArrows::SetAcceptFocus(bool value) {
  acceptFocus_ = value;
  ApplyFocusPolicy();
}

void UpDownArrows::ApplyFocusPolicy() {
  RectControl::ApplyFocusPolicy();
  if (auto* arrows = static_cast<ArrowsWidget*>(Widget())) {
    const Qt::FocusPolicy policy = acceptFocus_ ? Qt::StrongFocus : Qt::NoFocus;
    arrows->up->setFocusPolicy(policy);
    arrows->down->setFocusPolicy(policy);
  }
}

// ---- Timer ----

const ClassInfo& Timer::ClassOf() {
  static const ClassInfo info{"Timer",
                              &Control::ClassOf(),
                              {
                                  Prop<&Timer::SetMode>("Mode"),
                                  Prop<&Timer::SetPeriod>("Period"),
                              }};
  return info;
}

struct Timer::Clock {
  QPointer<QTimer> timer;
};

Timer::Timer() : clock_(std::make_unique<Clock>()) {
  clock_->timer = new QTimer;
  QObject::connect(clock_->timer, &QTimer::timeout, clock_->timer, [this] { Fire(); });
}

Timer::~Timer() { delete clock_->timer.data(); }

void Timer::SetMode(int32_t mode) {
  mode_ = mode;
  Restart();
}

void Timer::SetPeriod(int32_t milliseconds) {
  period_ = milliseconds;
  Restart();
}

void Timer::Restart() {
  if (!clock_->timer) {
    return;
  }
  if (!windowTracked_ && TrueWindow() != nullptr) {
    windowRef_ = TrueWindow()->weak_from_this();
    windowTracked_ = !windowRef_.expired();
  }
  clock_->timer->stop();
  if (mode_ == 1 || mode_ == 2) {
    clock_->timer->setSingleShot(mode_ == 1);
    clock_->timer->start(std::max(period_, 0));
  }
}

void Timer::Fire() {
  if (windowTracked_ && windowRef_.expired()) {
    clock_->timer->stop();
    return;
  }
  if (mode_ != 1 && mode_ != 2) {
    return;
  }
  // The window's handlers may rely on controls made later in its construction.
  if (TrueWindow() != nullptr && !TrueWindow()->IsConstructed()) {
    if (mode_ == 1) {
      Restart();
    }
    return;
  }
  if (mode_ == 1) {
    mode_ = 0;
  }
  RaiseEventFromDesktop(kAction);
}

}  // namespace fw
