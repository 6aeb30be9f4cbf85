// The yardstick for the start-up, memory and idle figures: the Preferences window written as a plain
// Qt Widgets program doing the same work. It reads the same design rows and menu rows (plain data)
// and the same legacy file, makes every widget and action directly with Qt, gives each widget its own
// font, sets the values, help tags and menu states the program shows, and runs the same four timers.
//
//   bench_exec bench_plain_qt_window   prints "painted_us=N peak_kb=N" at the first paint and ends
//   bench_plain_qt_window --stay       a normal windowed program: runs until its window is closed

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

#include <array>
#include <cstring>

#include "bench/first_paint.h"
#include "menus/menu_tree.h"
#include "prefs_window/design_tables.h"

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QStringList Items(const std::vector<std::string_view>& items) {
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

// Where a container's origin lies in window coordinates.
struct Container {
  QWidget* widget;
  QPoint origin;
};

using Widgets = QHash<QString, QWidget*>;

Widgets BuildControls(QWidget* content) {
  Widgets made;
  QHash<QString, QPoint> origins;
  for (const ControlDesign& design : ControlDesigns()) {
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
  }
  return made;
}

// The menu states the Preferences window shows: the menus it has no use for disabled or hidden.
void BuildMenuBar(QMenuBar* bar) {
  QHash<QString, QAction*> actions;
  QSet<QString> heads;
  for (const quillora::MenuRow& row : quillora::MenuTree()) {
    if (!row.subParent.empty()) {
      heads.insert(QString::fromStdString(row.subParent));
    }
  }
  QHash<QString, QMenu*> menus;
  for (const quillora::MenuRow& row : quillora::MenuTree()) {
    const QString name = QString::fromStdString(row.name);
    const QString text = QString::fromStdString(row.text);
    if (row.parent.empty()) {
      menus.insert(name, bar->addMenu(text));
      actions.insert(name, menus.value(name)->menuAction());
      continue;
    }
    QMenu* menu = menus.value(QString::fromStdString(row.subParent.empty() ? row.parent : row.subParent));
    if (heads.contains(name)) {
      menus.insert(name, menu->addMenu(text));
      actions.insert(name, menus.value(name)->menuAction());
    } else if (row.text == "-") {
      menu->addSeparator();
    } else {
      QAction* action = menu->addAction(text);
      actions.insert(name, action);
      if (row.shortcut && !row.shortcut->empty()) {
        action->setShortcut(QKeySequence(QString::fromStdString(*row.shortcut).replace("Cmd", "Ctrl")));
      }
    }
  }
  for (const char* name : {"HelpMenu", "HelpPrefs", "FileMenu", "FileNew", "FileQuit", "ReorderMenu"}) {
    if (QAction* action = actions.value(name)) {
      action->setEnabled(false);
    }
  }
  for (const char* name : {"ViewMenu", "DeveloperMenu"}) {
    if (QAction* action = actions.value(name)) {
      action->setVisible(false);
    }
  }
}

// The 29 values of the legacy file, read in whole passes of 29 lines as the program reads them (the
// last pass wins; a short one leaves the rest empty), each trimmed.
std::array<QString, 29> ReadLegacyFile() {
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
  QFile file(dataHome + "/Quillora/Preferences.txt");
  std::array<QString, 29> values;
  if (!file.open(QIODevice::ReadOnly)) {
    return values;
  }
  const QStringList lines = QString::fromUtf8(file.readAll()).replace("\r\n", "\n").replace('\r', '\n').split('\n');
  // A final line end ends the last line; it starts none.
  const qsizetype count = lines.size() - (lines.last().isEmpty() ? 1 : 0);
  const qsizetype lastPass = count == 0 ? 0 : (count - 1) / 29 * 29;
  for (qsizetype i = 0; i < 29; ++i) {
    values[static_cast<size_t>(i)] = lastPass + i < count ? lines[lastPass + i].trimmed() : QString();
  }
  return values;
}

bool Unset(const QString& value) { return value.isEmpty() || value == "0"; }
QString OrDefault(const QString& value, const QString& fallback) { return Unset(value) ? fallback : value; }
bool Flag(const QString& value) { return value.toDouble() == 1.0; }

// Sets the window's controls from the legacy values as the program's import does, with the hidden
// companion fields, the help tags and the enabled states that follow from them.
void Import(const Widgets& made, const std::array<QString, 29>& value, QMainWindow& window) {
  const auto field = [&](const char* name) { return qobject_cast<QLineEdit*>(made.value(name)); };
  const auto box = [&](const char* name) { return qobject_cast<QCheckBox*>(made.value(name)); };
  const auto menu = [&](const char* name) { return qobject_cast<QComboBox*>(made.value(name)); };
  const auto check = [&](const char* name, const char* companion, bool on) {
    box(name)->setChecked(on);
    field(companion)->setText(on ? "1" : "0");
  };
  const auto choose = [&](const char* name, const char* companion, int row) {
    menu(name)->setCurrentIndex(row);
    field(companion)->setText(QString::number(row));
  };
  const auto folder = [&](const char* name, const QString& stored) {
    const QString path = !Unset(stored) && QDir(stored).exists() ? stored : QDir::homePath() + "/Desktop";
    field(name)->setText(path);
    field(name)->setToolTip(path);
  };
  const auto oneOf = [](const QString& text, int low, int high, int fallback) {
    const double number = text.toDouble();
    return number >= low && number <= high && number == static_cast<int>(number) ? static_cast<int>(number)
                                                                                 : fallback;
  };

  check("CheckBoxA8", "EditFieldA8", Flag(value[25]));
  // The radio pair shares one name; its members come in creation order.
  window.findChildren<QRadioButton*>().at(Flag(value[26]) ? 1 : 0)->setChecked(true);
  field("EditFieldA8a")->setText(Flag(value[26]) ? "1" : "0");
  check("CheckBoxA7", "EditFieldA7", Flag(value[23]));
  menu("PopupMenuA7")->setEnabled(Flag(value[23]));
  choose("PopupMenuA7", "EditFieldA7b", oneOf(value[24], 0, 4, 0));
  check("CheckBoxA5", "EditFieldA5", Flag(value[10]));
  menu("PopupMenuA1")->setEnabled(Flag(value[10]));
  const double opacity = value[11].toDouble();
  field("TransFieldA1")->setText(value[11].isEmpty() || opacity == 0.0 || opacity == 100.0 ? "100" : value[11]);
  menu("PopupMenuA1")->setCurrentIndex(opacity == 0.0 || opacity == 100.0 ? 11 : oneOf(value[11], 10, 90, 0) / 10 + 1);
  field("MaxFieldA1")->setText(OrDefault(value[6], "10"));
  folder("DefaultFieldB1", value[3]);
  folder("DefaultFieldD1", value[20]);
  field("DefaultFieldB2")->setText(OrDefault(value[8], "My image"));
  choose("PopupMenuB1", "FormatFieldB1", Unset(value[9]) ? 6 : oneOf(value[9], 0, 9, 6));
  const bool placed = !Unset(value[0]) && !Unset(value[1]);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint position = placed ? QPoint(value[0].toInt(), value[1].toInt()) : screen.center() - QPoint(240, 180);
  window.move(position);
  field("ExFieldA1")->setText(QString::number(position.x()));
  field("ExFieldA2")->setText(QString::number(position.y()));
  check("CheckBoxA1", "EditFieldA1", Flag(value[2]));
  check("CheckBoxA2", "EditFieldA2", Flag(value[4]));
  check("CheckBoxA3", "EditFieldA3", Flag(value[5]));
  check("CheckBoxA4", "EditFieldA4", Flag(value[7]));
  check("CheckBoxA6", "EditFieldA6", true);
  field("MailFieldC1")->setText(OrDefault(value[13], ""));
  field("MailFieldC2")->setText(OrDefault(value[14], ""));
  field("MailFieldC3")->setText(OrDefault(value[15], ""));
  field("MailFieldC4")->setText(OrDefault(value[16], ""));
  field("NameFieldA1")->setText(OrDefault(value[17], "My text copy"));
  field("NameFieldA2")->setText(OrDefault(value[18], "My image copy"));
  choose("PopupMenuA2", "TypeFieldA1", oneOf(value[19], 1, 3, 3));
  field("LastFieldD1")->setText(OrDefault(value[21], "---"));
  field("LastFieldD2")->setText(OrDefault(value[22], "---"));
  check("CheckBoxA9", "EditFieldA9", Flag(value[27]));
  check("CheckBoxA10", "EditFieldA10", Flag(value[28]));

  const QString title = "Quillora";
  const std::pair<const char*, QString> tags[] = {
      {"CheckBoxA1", "If this checkbox is enabled, " + title +
                         " will automatically access software developer's website upon startup and see if there "
                         "are any updates available"},
      {"CheckBoxA2", "If this checkbox is enabled, closing Preferences will automatically relaunch " + title +
                         " to make sure that all new settings will reflected"},
      {"CheckBoxA3",
       "If this checkbox is enabled, you will be prompted for confirmation before deleting a copy item or a Bar"},
      {"CheckBoxA4", "If this checkbox is enabled, you will be prompted for confirmation before updating text"},
      {"CheckBoxA5", "Enable this checkbox to change the opacity of the main application window at startup"},
      {"CheckBoxA6", "This option is deprecated"},
      {"CheckBoxA7", "Enable this checkbox to reorder copy items"},
      {"CheckBoxA8", "Enable this checkbox to border the preview canvas"},
      {"CheckBoxA9", "Enable this checkbox, and you will be confirmed every time you attempt to import text or "
                     "graphics directly from the Clipboard"},
      {"CheckBoxA10", "Enable 'Keep ratio' on Properties by default"},
      {"ExFieldA1", "The horizontal location must be at least 0 pixels with no more than " +
                        QString::number(screen.width())},
      {"ExFieldA2", "The vertical location must be at least 99 pixels with no more than " +
                        QString::number(screen.height())},
  };
  for (const auto& [name, tag] : tags) {
    made.value(name)->setToolTip(tag);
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

  const std::array<QString, 29> values = ReadLegacyFile();
  QMainWindow window;
  window.setWindowTitle(Q(WindowPDesign().title));
  auto* content = new QWidget;
  content->setFixedSize(WindowPDesign().width, WindowPDesign().height);
  window.setCentralWidget(content);
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  BuildMenuBar(window.menuBar());
  Import(BuildControls(content), values, window);

  // The four entry-check timers, with nothing to check: their work is the program's own.
  for (int i = 0; i < 4; ++i) {
    auto* timer = new QTimer(&window);
    QObject::connect(timer, &QTimer::timeout, content, [] {});
    timer->start(ValidationTimerDesign().period);
  }

  window.show();
  return QApplication::exec();
}
