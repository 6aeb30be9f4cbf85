#pragma once

// What the menus' model and the edit commands ask of the windows' Qt views of the menus.

class QWidget;

namespace fw {

class Window;

namespace detail {

// The window whose menus the person is using: the active window, when it shows a bar.
Window* ActiveMenuWindow();

// The widget that last had the focus in that Qt window, other than its menu bar; nullptr when the
// window shows no bar.
QWidget* LastFocusIn(const QWidget& windowWidget);

}  // namespace detail

}  // namespace fw
