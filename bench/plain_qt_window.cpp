// The yardstick for the start-up and memory figures: the Preferences window written as a plain Qt
// Widgets program. It reads the same design rows and menu rows (plain data) but makes every widget
// and action directly with Qt, then shows the window and reports as bench_startup_quillora does.
//
//   bench_plain_qt_window      prints "shown_us=N peak_kb=N" once the window is on screen

#include <QAction>
#include <QApplication>
#include <QCheckBox>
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

#include "bench/probe.h"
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

void BuildControls(QWidget* content) {
  QHash<QString, QWidget*> made;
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
    if (!design.helpTag.empty()) {
      widget->setToolTip(Q(design.helpTag));
    }
    made.insert(Q(design.name), widget);
    origins.insert(Q(design.name), QPoint(b.left, b.top));
  }
}

void BuildMenuBar(QMenuBar* bar) {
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
      continue;
    }
    QMenu* menu = menus.value(QString::fromStdString(row.subParent.empty() ? row.parent : row.subParent));
    if (heads.contains(name)) {
      menus.insert(name, menu->addMenu(text));
    } else if (row.text == "-") {
      menu->addSeparator();
    } else {
      QAction* action = menu->addAction(text);
      if (row.shortcut && !row.shortcut->empty()) {
        action->setShortcut(QKeySequence(QString::fromStdString(*row.shortcut).replace("Cmd", "Ctrl")));
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = bench::Clock::now();
  QApplication application(argc, argv);

  QMainWindow window;
  window.setWindowTitle(Q(WindowPDesign().title));
  QFont font = QApplication::font();
  font.setPixelSize(13);
  window.setFont(font);
  auto* content = new QWidget;
  content->setFixedSize(WindowPDesign().width, WindowPDesign().height);
  window.setCentralWidget(content);
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  BuildMenuBar(window.menuBar());
  BuildControls(content);

  // The four entry-check timers; only start-up and memory are compared against this program.
  for (int i = 0; i < 4; ++i) {
    auto* timer = new QTimer(&window);
    QObject::connect(timer, &QTimer::timeout, content, [] {});
    timer->start(ValidationTimerDesign().period);
  }

  window.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
  window.show();
  QCoreApplication::processEvents();
  if (!window.isVisible()) {
    std::fprintf(stderr, "bench_plain_qt_window: the window is not on screen\n");
    return 1;
  }
  bench::ReportShown(started);
  return 0;
}
