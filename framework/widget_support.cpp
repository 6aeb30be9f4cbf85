/*
 * Converts texts through QString's standard-string conversions, turns colours into QColors from
 * their red, green and blue, splits list texts on carriage returns, and sets a palette role on a
 * widget.
 */
#include "framework/widget_support.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace fw::widgets {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }
std::string FromQt(const QString& text) { return text.toStdString(); }
QColor ToQt(Color color) { return QColor(color.red, color.green, color.blue); }

std::vector<QString> SplitList(const std::string& items) {
  // Checked first because splitting an empty QString gives one empty row, not none.
  if (items.empty()) {
    return {};
  }
  const QStringList rows = ToQt(items).split(QChar('\r'));
  return {rows.begin(), rows.end()};
}

void SetColorRole(QWidget& widget, int role, Color color) {
  const auto colorRole = static_cast<QPalette::ColorRole>(role);
  QPalette palette = widget.palette();
  // Only the Active and Inactive groups are set, so the Disabled group keeps the palette's own
  // colour.
  palette.setColor(QPalette::Active, colorRole, ToQt(color));
  palette.setColor(QPalette::Inactive, colorRole, ToQt(color));
  widget.setPalette(palette);
}

}  // namespace fw::widgets
