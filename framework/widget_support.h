#pragma once

// What the controls' files share about their Qt widgets. The Qt classes are only declared here;
// each control's file includes the Qt headers it uses.

#include <string>
#include <vector>

#include "framework/errors.h"
#include "framework/object.h"

class QColor;
class QString;
class QWidget;

namespace fw::widgets {

QString ToQt(const std::string& text);
std::string FromQt(const QString& text);
QColor ToQt(Color color);

// The rows of a list given as one text, separated by carriage returns; the empty text has none.
std::vector<QString> SplitList(const std::string& items);

// Colours one role of a widget's palette (a QPalette::ColorRole); a disabled widget keeps the
// desktop's disabled look.
void SetColorRole(QWidget& widget, int role, Color color);

// The control's widget as its kind made it; a control not yet constructed has none.
template <class W>
W* Require(QWidget* widget) {
  if (widget == nullptr) {
    throw NilObjectException("The control has no widget");
  }
  return static_cast<W*>(widget);
}

}  // namespace fw::widgets
