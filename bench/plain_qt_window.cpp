// The yardstick for the start-up, memory and idle figures: the Preferences window written as a plain
// Qt Widgets program doing the same work. It reads the same design rows and menu rows (plain data)
// and the same legacy file, makes every widget and action directly with Qt, gives each widget its own
// font, sets the values, help tags and menu states the program shows, and runs the same four timers.
// Its controls, menu items and legacy values are members made from the program's own tables
// (windowp_controls.def, menu_items.h, legacy_lines.def), so that a row renamed, removed or given
// another kind there fails to build here rather than at run time.
//
//   bench_exec bench_plain_qt_window   prints "painted_us=N peak_kb=N" at the first paint and ends
//   bench_plain_qt_window --stay       a normal windowed program: runs until its window is closed or
//                                      it is told to end (SIGTERM, end_when_told.h)

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>
#include <optional>
#include <vector>

#include "bench/end_when_told.h"
#include "bench/first_paint.h"
#include "menus/menu_items.h"
#include "menus/menu_tree.h"
#include "prefs_window/design_tables.h"
#include "prefs_window/legacy_lines.h"

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QStringList Items(const DesignItems& items) {
  QStringList list;
  for (std::string_view item : items) {
    list << Q(item);
  }
  return list;
}

Qt::Alignment Horizontal(int32_t code, bool field) {
  // A field counts 1 left, 2 centre, 3 right; a label 0 left, 1 centre, 2 right.
  const int32_t centre = field ? 2 : 1;
  if (code == centre) {
    return Qt::AlignHCenter;
  }
  if (code == centre + 1) {
    return Qt::AlignRight;
  }
  return Qt::AlignLeft;
}

// Two small arrow buttons stacked, as an up-down control.
QWidget* MakeArrows(const Bounds& size) {
  auto* arrows = new QWidget;
  const int upper = size.height / 2;
  for (const auto& [arrow, top, height] :
       {std::tuple{Qt::UpArrow, 0, upper}, std::tuple{Qt::DownArrow, upper, size.height - upper}}) {
    auto* button = new QToolButton(arrows);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(0, top, size.width, height);
  }
  return arrows;
}

QWidget* MakeWidget(const ControlDesign& design) {
  switch (design.kind) {
    case ControlKind::TabPanel: {
      auto* tabs = new QTabWidget;
      for (std::string_view page : design.items) {
        tabs->addTab(new QWidget, Q(page));
      }
      return tabs;
    }
    case ControlKind::CheckBox:
      return new QCheckBox(Q(design.text));
    case ControlKind::TextField: {
      auto* field = new QLineEdit;
      field->setAlignment(Horizontal(design.alignment, true) | Qt::AlignVCenter);
      return field;
    }
    case ControlKind::UpDownArrows:
      return MakeArrows(design.bounds);
    case ControlKind::Label: {
      auto* label = new QLabel(Q(design.text));
      label->setAlignment(Horizontal(design.alignment, false) | Qt::AlignVCenter);
      if (design.textColor != fw::Color{}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(design.textColor.red, design.textColor.green,
                                                      design.textColor.blue));
        label->setPalette(palette);
      }
      return label;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(Q(design.text));
    case ControlKind::PushButton:
      return new QPushButton(Q(design.text));
    case ControlKind::PopupMenu: {
      auto* box = new QComboBox;
      box->addItems(Items(design.items));
      box->setCurrentIndex(-1);
      return box;
    }
    case ControlKind::RadioButton:
      return new QRadioButton(Q(design.text));
  }
  return new QWidget;
}

// The Qt class made for each kind of control.
template <ControlKind>
struct QtClass;
template <>
struct QtClass<ControlKind::TabPanel> { using type = QTabWidget; };
template <>
struct QtClass<ControlKind::CheckBox> { using type = QCheckBox; };
template <>
struct QtClass<ControlKind::TextField> { using type = QLineEdit; };
template <>
struct QtClass<ControlKind::UpDownArrows> { using type = QWidget; };
template <>
struct QtClass<ControlKind::Label> { using type = QLabel; };
template <>
struct QtClass<ControlKind::GroupBox> { using type = QGroupBox; };
template <>
struct QtClass<ControlKind::PushButton> { using type = QPushButton; };
template <>
struct QtClass<ControlKind::PopupMenu> { using type = QComboBox; };
template <>
struct QtClass<ControlKind::RadioButton> { using type = QRadioButton; };
template <ControlKind kind>
using QtOf = typename QtClass<kind>::type;

// The window's controls, one member per row of the control table with the Qt class of its kind; a
// control array is a list of its members in index order.
struct Controls {
#define CONTROL(Name, Kind, Events, ...) QtOf<ControlKind::Kind>* Name = nullptr;
#define ARRAY(Name, Kind) std::vector<QtOf<ControlKind::Kind>*> Name;
#define MEMBER(Name, Kind, Index, Events, ...)
#define TIMER(Name, Events)
#include "prefs_window/windowp_controls.def"
};

// Stores a widget made for a row into the row's member, in the rows' order (that of ControlDesigns).
using Bind = void (*)(Controls&, QWidget*);
constexpr Bind kBinds[] = {
#define CONTROL(Name, Kind, Events, ...) \
  [](Controls& c, QWidget* w) { c.Name = qobject_cast<QtOf<ControlKind::Kind>*>(w); },
#define ARRAY(Name, Kind)
#define MEMBER(Name, Kind, Index, Events, ...) \
  [](Controls& c, QWidget* w) { c.Name.push_back(qobject_cast<QtOf<ControlKind::Kind>*>(w)); },
#define TIMER(Name, Events)
#include "prefs_window/windowp_controls.def"
};

// Where a container's origin lies in window coordinates.
struct Container {
  QWidget* widget;
  QPoint origin;
};

Controls BuildControls(QWidget* content) {
  Controls controls;
  QHash<QString, QWidget*> made;
  QHash<QString, QPoint> origins;
  static_assert(std::size(kBinds) > 0);
  if (ControlDesigns().size() != std::size(kBinds)) {
    qFatal("the control table's rows and the design rows differ in number");
  }
  for (std::size_t row = 0; row < std::size(kBinds); ++row) {
    const ControlDesign& design = ControlDesigns()[row];
    Container container{content, QPoint()};
    if (!design.parent.empty()) {
      QWidget* parent = made.value(Q(design.parent));
      const QPoint parentOrigin = origins.value(Q(design.parent));
      if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
        // A page starts below the tab bar, inside the frame.
        const QPoint pageOffset(2, tabs->tabBar()->sizeHint().height() + 2);
        container = {tabs->widget(design.page - 1), parentOrigin + pageOffset};
      } else {
        container = {parent, parentOrigin};
      }
    }
    QWidget* widget = MakeWidget(design);
    widget->setParent(container.widget);
    const Bounds& b = design.bounds;
    widget->setGeometry(b.left - container.origin.x(), b.top - container.origin.y(), b.width, b.height);
    widget->setEnabled(design.enabled);
    widget->setVisible(design.visible);
    widget->setFocusPolicy(design.tabStop ? Qt::StrongFocus : Qt::NoFocus);
    // Each control carries its own font, as the program's controls do.
    QFont font = QApplication::font();
    font.setPixelSize(13);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    widget->setFont(font);
    if (!design.helpTag.empty()) {
      widget->setToolTip(Q(design.helpTag));
    }
    made.insert(Q(design.name), widget);
    origins.insert(Q(design.name), QPoint(b.left, b.top));
    kBinds[row](controls, widget);
  }
  return controls;
}

// The bar's actions, one member per row of the menu table (a separator's stays empty).
struct MenuActions {
#define MENU(Name, ...) QAction* Name = nullptr;
#define ITEM(Name, ...) QAction* Name = nullptr;
#define STEP(Prefix, Percent, ...) QAction* Prefix##Percent = nullptr;
  QUILLORA_MENU_ITEMS(MENU, ITEM, STEP)
#undef MENU
#undef ITEM
#undef STEP
};

// Each row's member, in the rows' order (that of MenuTree).
#define MENU(Name, ...) &MenuActions::Name,
#define ITEM(Name, ...) &MenuActions::Name,
#define STEP(Prefix, Percent, ...) &MenuActions::Prefix##Percent,
constexpr QAction* MenuActions::* kMenuSlots[] = {QUILLORA_MENU_ITEMS(MENU, ITEM, STEP)};
#undef MENU
#undef ITEM
#undef STEP

// The menu states the Preferences window shows: the menus it has no use for disabled or hidden.
void BuildMenuBar(QMenuBar* bar) {
  MenuActions actions;
  QSet<QString> heads;
  for (const quillora::MenuRow& row : quillora::MenuTree()) {
    if (!row.subParent.empty()) {
      heads.insert(QString::fromStdString(row.subParent));
    }
  }
  QHash<QString, QMenu*> menus;
  const std::vector<quillora::MenuRow>& rows = quillora::MenuTree();
  if (rows.size() != std::size(kMenuSlots)) {
    qFatal("the menu table's rows and the menu tree differ in number");
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const quillora::MenuRow& row = rows[i];
    QAction*& slot = actions.*kMenuSlots[i];
    const QString name = QString::fromStdString(row.name);
    const QString text = QString::fromStdString(row.text);
    if (row.parent.empty()) {
      menus.insert(name, bar->addMenu(text));
      slot = menus.value(name)->menuAction();
      continue;
    }
    QMenu* menu = menus.value(QString::fromStdString(row.subParent.empty() ? row.parent : row.subParent));
    if (heads.contains(name)) {
      menus.insert(name, menu->addMenu(text));
      slot = menus.value(name)->menuAction();
    } else if (row.text == "-") {
      menu->addSeparator();
    } else {
      slot = menu->addAction(text);
      if (row.shortcut && !row.shortcut->empty()) {
        slot->setShortcut(QKeySequence(QString::fromStdString(*row.shortcut).replace("Cmd", "Ctrl")));
      }
    }
  }
  for (QAction* action : {actions.HelpMenu, actions.HelpPrefs, actions.FileMenu, actions.FileNew,
                          actions.FileQuit, actions.ReorderMenu}) {
    action->setEnabled(false);
  }
  for (QAction* action : {actions.ViewMenu, actions.DeveloperMenu}) {
    action->setVisible(false);
  }
}

// The legacy file's values, one member per line of it.
struct LegacyValues {
#define LINE(Line, Value, ...) QString Value;
#include "prefs_window/legacy_lines.def"
};

// Each line's member, in the file's order.
constexpr QString LegacyValues::* kLineValues[] = {
#define LINE(Line, Value, ...) &LegacyValues::Value,
#include "prefs_window/legacy_lines.def"
};

// The legacy file's values, read in whole passes of its lines as the program reads them (the last
// pass wins; a short one leaves the rest empty), each trimmed.
LegacyValues ReadLegacyFile() {
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
  QFile file(dataHome + "/Quillora/Preferences.txt");
  LegacyValues values;
  if (!file.open(QIODevice::ReadOnly)) {
    return values;
  }
  const QStringList lines = QString::fromUtf8(file.readAll()).replace("\r\n", "\n").replace('\r', '\n').split('\n');
  // A final line end ends the last line; it starts none.
  const auto perPass = static_cast<qsizetype>(legacy::kLines);
  const qsizetype count = lines.size() - (lines.last().isEmpty() ? 1 : 0);
  const qsizetype lastPass = count == 0 ? 0 : (count - 1) / perPass * perPass;
  for (qsizetype i = 0; i < perPass; ++i) {
    values.*kLineValues[i] = lastPass + i < count ? lines[lastPass + i].trimmed() : QString();
  }
  return values;
}

bool Unset(const QString& value) { return value.isEmpty() || value == "0"; }
QString OrDefault(const QString& value, const QString& fallback) { return Unset(value) ? fallback : value; }
bool Flag(const QString& value) { return value.toDouble() == 1.0; }

// The plain steps of the legacy table, as the program's import takes them; a row whose control or
// field is not of its step's kind does not compile. A check box's handler fills its hidden field.
void PlainStep(legacy::Text, Controls& c, QLineEdit* Controls::*control, QLineEdit* Controls::* /*field*/,
               const QString& value, const char* fallback) {
  (c.*control)->setText(OrDefault(value, fallback));
}

void PlainStep(legacy::Flag, Controls& c, QCheckBox* Controls::*control, QLineEdit* Controls::*field,
               const QString& value, const char* /*fallback*/) {
  (c.*control)->setChecked(Flag(value));
  (c.*field)->setText(Flag(value) ? "1" : "0");
}

// Written out in Import.
template <class Control, class Field>
void PlainStep(legacy::Own, Controls& /*c*/, Control /*control*/, Field /*field*/, const QString& /*value*/,
               const char* /*fallback*/) {}

// Sets the window's controls from the legacy values as the program's import does, with the hidden
// companion fields, the help tags and the enabled states that follow from them.
void Import(Controls& c, const LegacyValues& v, QMainWindow& window) {
  const auto choose = [](QComboBox* menu, QLineEdit* companion, int row) {
    menu->setCurrentIndex(row);
    companion->setText(QString::number(row));
  };
  const auto folder = [](QLineEdit* field, const QString& stored) {
    const QString path = !Unset(stored) && QDir(stored).exists() ? stored : QDir::homePath() + "/Desktop";
    field->setText(path);
    field->setToolTip(path);
  };
  const auto oneOf = [](const QString& text, int low, int high, int fallback) {
    const double number = text.toDouble();
    return number >= low && number <= high && number == static_cast<int>(number) ? static_cast<int>(number)
                                                                                 : fallback;
  };

#define LINE(Line, Value, Step, Default, Control, Column, Field) \
  PlainStep(legacy::Step{}, c, &Controls::Control, &Controls::Field, v.Value, Default);
#include "prefs_window/legacy_lines.def"

  // What the check boxes' handlers enable.
  c.PopupMenuA7->setEnabled(Flag(v.MyText20));
  c.PopupMenuA1->setEnabled(Flag(v.MyText11));

  // The steps of their own.
  c.RadioButtonA1.at(Flag(v.MyText23) ? 1 : 0)->setChecked(true);
  c.EditFieldA8a->setText(Flag(v.MyText23) ? "1" : "0");
  choose(c.PopupMenuA7, c.EditFieldA7b, oneOf(v.MyText21, 0, 4, 0));
  const double opacity = v.MyText12.toDouble();
  c.TransFieldA1->setText(v.MyText12.isEmpty() || opacity == 0.0 || opacity == 100.0 ? "100" : v.MyText12);
  c.PopupMenuA1->setCurrentIndex(opacity == 0.0 || opacity == 100.0 ? 11 : oneOf(v.MyText12, 10, 90, 0) / 10 + 1);
  folder(c.DefaultFieldB1, v.MyText04);
  folder(c.DefaultFieldD1, v.MyText17);
  choose(c.PopupMenuB1, c.FormatFieldB1, Unset(v.MyText10) ? 6 : oneOf(v.MyText10, 0, 9, 6));
  const bool placed = !Unset(v.MyText01) && !Unset(v.MyText02);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint position =
      placed ? QPoint(v.MyText01.toInt(), v.MyText02.toInt()) : screen.center() - QPoint(240, 180);
  window.move(position);
  c.ExFieldA1->setText(QString::number(position.x()));
  c.ExFieldA2->setText(QString::number(position.y()));
  c.CheckBoxA6->setChecked(true);
  c.EditFieldA6->setText("1");
  choose(c.PopupMenuA2, c.TypeFieldA1, oneOf(v.MyText16, 1, 3, 3));

  const QString title = "Quillora";
  const std::pair<QWidget*, QString> tags[] = {
      {c.CheckBoxA1, "If this checkbox is enabled, " + title +
                         " will automatically access software developer's website upon startup and see if there "
                         "are any updates available"},
      {c.CheckBoxA2, "If this checkbox is enabled, closing Preferences will automatically relaunch " + title +
                         " to make sure that all new settings will reflected"},
      {c.CheckBoxA3,
       "If this checkbox is enabled, you will be prompted for confirmation before deleting a copy item or a Bar"},
      {c.CheckBoxA4, "If this checkbox is enabled, you will be prompted for confirmation before updating text"},
      {c.CheckBoxA5, "Enable this checkbox to change the opacity of the main application window at startup"},
      {c.CheckBoxA6, "This option is deprecated"},
      {c.CheckBoxA7, "Enable this checkbox to reorder copy items"},
      {c.CheckBoxA8, "Enable this checkbox to border the preview canvas"},
      {c.CheckBoxA9, "Enable this checkbox, and you will be confirmed every time you attempt to import text or "
                     "graphics directly from the Clipboard"},
      {c.CheckBoxA10, "Enable 'Keep ratio' on Properties by default"},
      {c.ExFieldA1, "The horizontal location must be at least 0 pixels with no more than " +
                        QString::number(screen.width())},
      {c.ExFieldA2, "The vertical location must be at least 99 pixels with no more than " +
                        QString::number(screen.height())},
  };
  for (const auto& [widget, tag] : tags) {
    widget->setToolTip(tag);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  bench::FirstPaint firstPaint([stay] {
    if (!stay) {
      QApplication::exit(0);
    }
  });
  application.installEventFilter(&firstPaint);
  // Told to end, it leaves its loop as a closed window would have it. Only when it stays: the
  // start-up figure counts no work the program's own start-up does not do.
  std::optional<bench::EndWhenTold> endWhenTold;
  if (stay) {
    endWhenTold.emplace([] { QApplication::exit(0); });
  }

  const LegacyValues values = ReadLegacyFile();
  QMainWindow window;
  window.setWindowTitle(Q(WindowPDesign().title));
  auto* content = new QWidget;
  content->setFixedSize(WindowPDesign().width, WindowPDesign().height);
  window.setCentralWidget(content);
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  BuildMenuBar(window.menuBar());
  Controls controls = BuildControls(content);
  Import(controls, values, window);

  // The four entry-check timers, with nothing to check: their work is the program's own.
  for (int i = 0; i < 4; ++i) {
    auto* timer = new QTimer(&window);
    QObject::connect(timer, &QTimer::timeout, content, [] {});
    timer->start(ValidationTimerDesign().period);
  }

  window.show();
  return QApplication::exec();
}
