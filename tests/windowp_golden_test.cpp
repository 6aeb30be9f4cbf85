/*
 * Builds a one-line-per-object text picture of the Preferences window and checks it against a
 * stored golden file. The test walks the window's controls by position, and DesignLine turns each
 * into a line. Timers are named by a registry lookup. Every other control gets its name, array
 * index, class, container, content-area bounds, focus, font and tooltip, then KindValues appends
 * what its Qt widget type holds. ContainerOf finds a widget's container by searching the window's
 * controls for the widget's parent, either directly or as a tab page.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "framework/controls.h"
#include "framework/window.h"
#include "prefs_window/windowp.h"
#include "support/golden.h"

namespace {

// The Preferences window's design as the window builds it, one line per object, led by its name and
// in creation order, read back from the built controls and their Qt widgets (not from the control
// table), so that a changed value anywhere between the table and the screen shows as one changed
// line, and a new object as its own line only: no line carries a creation number that the objects
// after it would change.

std::string Quoted(const QString& text) {
  // Backslash-escapes quotes and backslashes, and writes CR and LF as \r and \n, so a caption
  // never breaks its object's line; a"b becomes "a\"b".
  std::string out = "\"";
  for (QChar c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
    }
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += QString(c).toStdString();
    }
  }
  return out + "\"";
}

// Gives "#RRGGBB" in upper case, so pure red reads "#FF0000" whatever case Qt produced.
std::string Colour(const QColor& colour) { return colour.name(QColor::HexRgb).toUpper().toStdString(); }

// Centre is tested before right; any flags with neither bit, such as AlignLeft or AlignJustify,
// read "left".
std::string Horizontal(Qt::Alignment alignment) {
  if (alignment & Qt::AlignHCenter) return "centre";
  if (alignment & Qt::AlignRight) return "right";
  return "left";
}

// The widget's container by the control that made it: the window, a group box, or a page of the
// tab panel (which gives the page).
struct Container {
  // The defaults describe a widget placed straight on the window's content area.
  std::string parent = "(window)";
  int page = 0;
};

// A group box's children take the page of the box's own container through recursion, so a box on
// tab page 2 reports page 2 for them too. A tab page reports its 1-based position, and a parent
// that no control owns gives "(unknown)" with page -1.
Container ContainerOf(const WindowP& window, const QWidget* widget) {
  const QWidget* up = widget->parentWidget();
  if (up == window.ContentArea()) {
    return {};
  }
  for (size_t i = 0; i < window.ControlCount(); ++i) {
    auto* control = dynamic_cast<fw::RectControl*>(window.ControlAt(i).get());
    if (control == nullptr || control->Widget() == nullptr) {
      continue;
    }
    if (control->Widget() == up) {
      return {control->Name(), ContainerOf(window, up).page};
    }
    // The widget's parent is the page widget itself, so it is looked up among the tab widget's
    // pages rather than compared with the tab widget.
    if (auto* tabs = qobject_cast<QTabWidget*>(control->Widget()); tabs != nullptr && tabs->indexOf(up) >= 0) {
      return {control->Name(), tabs->indexOf(const_cast<QWidget*>(up)) + 1};
    }
  }
  return {"(unknown)", -1};
}

// Policies other than these three, such as TabFocus or WheelFocus, print as their numeric enum
// value.
std::string FocusOf(const QWidget& widget) {
  switch (widget.focusPolicy()) {
    case Qt::StrongFocus: return "tab+click";
    case Qt::ClickFocus: return "click";
    case Qt::NoFocus: return "none";
    default: return std::to_string(int(widget.focusPolicy()));
  }
}

// What each kind shows beyond the values that all controls share.
std::string KindValues(const fw::Object& object, const QWidget& widget) {
  std::ostringstream out;
  // Only one branch runs, chosen by the Qt widget's type. The last branch falls back to the
  // framework object for arrows, whose widget matches none of the Qt types above.
  if (auto* tabs = qobject_cast<const QTabWidget*>(&widget)) {
    out << " pages=[";
    for (int i = 0; i < tabs->count(); ++i) {
      out << (i ? "," : "") << Quoted(tabs->tabText(i));
    }
    out << "] value=" << tabs->currentIndex();
  } else if (auto* box = qobject_cast<const QCheckBox*>(&widget)) {
    // The state prints Qt's enum number: 0 unchecked, 1 partly checked, 2 checked; booleans here
    // print as 1 or 0.
    out << " caption=" << Quoted(box->text()) << " state=" << int(box->checkState());
  } else if (auto* radio = qobject_cast<const QRadioButton*>(&widget)) {
    out << " caption=" << Quoted(radio->text()) << " value=" << radio->isChecked();
  } else if (auto* button = qobject_cast<const QPushButton*>(&widget)) {
    // A QPushButton whose object is not a fw::PushButton throws std::bad_cast from this reference
    // cast, failing the test.
    const auto& push = dynamic_cast<const fw::PushButton&>(object);
    out << " caption=" << Quoted(button->text()) << " default=" << button->isDefault() << " cancel=" << push.Cancel()
        << " style=" << push.ButtonStyle();
  } else if (auto* group = qobject_cast<const QGroupBox*>(&widget)) {
    out << " caption=" << Quoted(group->title());
  } else if (auto* label = qobject_cast<const QLabel*>(&widget)) {
    out << " text=" << Quoted(label->text()) << " align=" << Horizontal(label->alignment())
        << " colour=" << Colour(label->palette().color(QPalette::Active, QPalette::WindowText))
        << " wrap=" << label->wordWrap() << " selectable=" << (label->textInteractionFlags() != Qt::NoTextInteraction);
  } else if (auto* field = qobject_cast<const QLineEdit*>(&widget)) {
    const auto& text = dynamic_cast<const fw::TextField&>(object);
    out << " text=" << Quoted(field->text()) << " align=" << Horizontal(field->alignment())
        << " colour=" << Colour(field->palette().color(QPalette::Active, QPalette::Text))
        << " back=" << Colour(field->palette().color(QPalette::Active, QPalette::Base)) << " mask=\"" << text.Mask()
        << "\" limit="
        << (field->maxLength() == std::numeric_limits<int>::max() ? std::string("none")
                                                                  : std::to_string(field->maxLength()))
        << " border=" << field->hasFrame() << " password=" << (field->echoMode() != QLineEdit::Normal)
        << " readonly=" << field->isReadOnly() << " cue=" << Quoted(field->placeholderText())
        << " focusring=" << field->testAttribute(Qt::WA_MacShowFocusRect);
  } else if (auto* menu = qobject_cast<const QComboBox*>(&widget)) {
    out << " items=[";
    for (int i = 0; i < menu->count(); ++i) {
      out << (i ? "," : "") << Quoted(menu->itemText(i));
    }
    out << "] selected=" << menu->currentIndex();
  } else if (auto* arrows = dynamic_cast<const fw::UpDownArrows*>(&object)) {
    out << " acceptfocus=" << arrows->AcceptFocus();
  }
  return out.str();
}

// Compares shared pointers, so the name is found only when that name's registration holds this
// very object.
std::string TimerName(const WindowP& window, const std::shared_ptr<fw::Object>& timer) {
  for (const char* name : {"Timer1", "Timer2", "Timer3", "Timer4"}) {
    if (window.ControlByName(name) == timer) {
      return name;
    }
  }
  return "(unnamed)";
}

// A control that is not a fw::Control makes this reference cast throw std::bad_cast.
std::string DesignLine(const WindowP& window, size_t position) {
  const std::shared_ptr<fw::Object> object = window.ControlAt(position);
  const auto& control = dynamic_cast<const fw::Control&>(*object);
  std::ostringstream line;
  // Timers return early and have no widget, bounds or container to report.
  if (auto* timer = dynamic_cast<const fw::Timer*>(object.get())) {
    // A timer's design names it not: it is known by the name it was registered under.
    line << TimerName(window, object) << ' ' << object->Class().name << " mode=" << timer->Mode()
         << " period=" << timer->Period();
    return line.str();
  }
  line << control.Name();
  // Array members read as Name(index), for example Option(2), so each element gets its own line.
  if (control.Index() != fw::kNoArrayIndex) {
    line << '(' << control.Index() << ')';
  }
  line << ' ' << object->Class().name;
  const auto registered = control.Index() == fw::kNoArrayIndex ? window.ControlByName(control.Name())
                                                               : window.ControlByNameIndex(control.Name(), control.Index());
  // Flags a control whose lookup by its own name and index yields some other object, or none.
  if (registered != object) {
    line << " (registered under another name)";
  }
  const auto& rect = dynamic_cast<const fw::RectControl&>(*object);
  const QWidget* widget = rect.Widget();
  if (widget == nullptr) {
    return line.str() + " (no widget)";
  }
  const Container container = ContainerOf(window, widget);
  // Mapping the widget's origin to the content area gives window coordinates even inside group
  // boxes and tab pages.
  const QPoint at = widget->mapTo(window.ContentArea(), QPoint(0, 0));
  const QFont font = widget->font();
  // The text size at zero or below prints "default". pixelSize is -1 when the font was set in
  // points.
  line << " parent=" << container.parent << " page=" << container.page << " bounds=" << at.x() << ',' << at.y() << ','
       << widget->width() << ',' << widget->height() << " tab=" << rect.TabIndex() << " focus=" << FocusOf(*widget)
       << (widget->isHidden() ? " hidden" : " visible") << (widget->isEnabled() ? " enabled" : " disabled")
       << " size=" << (rect.TextSize() > 0 ? std::to_string(int(rect.TextSize())) : std::string("default")) << '/'
       << font.pixelSize() << "px" << (font.bold() ? " bold" : "") << (font.italic() ? " italic" : "")
       << (font.underline() ? " underline" : "") << " help=" << Quoted(widget->toolTip()) << KindValues(*object, *widget);
  return line.str();
}

class WindowPGolden : public testing::Test {
 protected:
  // Runs after every test in this fixture, whether it passed or failed.
  void TearDown() override { fw::ReleaseWindowList(); }
};

TEST_F(WindowPGolden, TheBuiltWindowMatchesItsReviewedDesign) {
  auto window = WindowP::Instance();
  // The header lines are part of the compared text, so editing them changes the golden file as
  // well.
  std::string text =
      "# The Preferences window as it is built, one object per line by its name, in creation order, read\n"
      "# back from the built controls and their Qt widgets. bounds: left,top,width,height in window\n"
      "# coordinates; tab: TabIndex; size: the text size given (points) / the widget's font; booleans 1 or 0.\n"
      "# Rewrite after an intended change: QUILLORA_UPDATE_GOLDEN=1 ctest --preset asan -R Golden\n";
  // Lines follow ControlAt order, so a new object adds a single line and leaves the others
  // unchanged.
  for (size_t i = 0; i < window->ControlCount(); ++i) {
    text += DesignLine(*window, i) + "\n";
  }
  // Any difference from the stored file fails the test.
  testsupport::ExpectMatchesGolden("windowp_design.txt", text);
}

}  // namespace
