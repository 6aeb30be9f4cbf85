#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/menu_handlers.h"
#include "framework/object.h"
#include "framework/ref.h"

class QMainWindow;
class QWidget;

namespace fw {

class Window;

// What a window asks of the menu bar it shows; the menu layer gives it.
class WindowMenus {
 public:
  virtual ~WindowMenus() = default;
  // Shows the bar in the window's own Qt menu bar, in place of what it showed.
  virtual void ShowIn(Window& window) = 0;
  // Takes the bar's view out of the window.
  virtual void HideFrom(Window& window) = 0;
  // Brings the items up to date for the window (see Window::UpdateMenus).
  virtual void UpdateFor(Window& window) = 0;
};

// What a window asks of the controls it holds, once, just before it first appears: to be placed
// and put into their keyboard-focus order. The control layer gives it.
class ControlArrangement {
 public:
  virtual void Arrange(Window& window) = 0;

 protected:
  ~ControlArrangement() = default;
};

// The index a control gets when it belongs to no control array.
inline constexpr int32_t kNoArrayIndex = std::numeric_limits<int32_t>::min();

// A top-level window: a real Qt window whose content area holds the controls. Built by
// Constructor, which raises Layout and CreateControls; the controls are registered by name.
// Its menu handlers enable their items when the menus are brought up to date, and run first when an
// item is chosen in this window.
class Window : public Object, public MenuHandlers {
 public:
  Window();
  ~Window() override;

  static const ClassInfo& ClassOf();
  const ClassInfo& Class() const override { return ClassOf(); }

  // Builds the window: raises Layout, then CreateControls, then makes it its class's default
  // instance (keyed by the class's name) and puts it into the framework's window list.
  void Constructor();
  bool IsConstructed() const { return constructed_; }
  // Counts changes to the texts, help tags and enabled states of the window's controls, by code or
  // by a person: code that runs again and again can tell that nothing it reads or writes changed.
  uint64_t ControlChanges() const { return controlChanges_; }
  void NoteControlChange() { ++controlChanges_; }

  // Window events.
  virtual void Layout() {}
  virtual void CreateControls() {}
  virtual void Event_EnableMenuItems() {}

  // Puts the window on screen. The first time, the controls' Open events run just before it appears.
  // Nothing goes on screen once a quit has been requested, nor a window of zero width or height.
  void Show();

  int32_t Left() const;
  void SetLeft(int32_t left);
  int32_t Top() const;
  void SetTop(int32_t top);
  int32_t Width() const { return width_; }
  void SetWidth(int32_t width);
  int32_t Height() const { return height_; }
  void SetHeight(int32_t height);
  std::string Title() const { return title_; }
  void SetTitle(const std::string& title);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Resizeable() const { return resizeable_; }
  bool HasCloseButton() const { return closeButton_; }

  // The window's menu bar (none: no menus); the bar's items show in the window's own Qt menu bar.
  const std::shared_ptr<WindowMenus>& Menus() const { return menus_; }
  void SetMenuBar(std::shared_ptr<WindowMenus> bar);

  // Brings the menus up to date: every item with AutoEnable on is enabled, then the standard edit
  // items follow the window's text field (the focused one, or the one the bar took the focus from),
  // then EnableMenuItems runs, then the items with a handler of this window are enabled. The Qt menus
  // see only the final states. The framework calls it when the window is shown or becomes active,
  // before one of its menus opens and before one of the bar's shortcuts is handled.
  void UpdateMenus();

  // Controls, registered by name (a control-array member by name and index), in creation order.
  void AddControl(const std::string& name, std::shared_ptr<Object> control, int32_t index = kNoArrayIndex);
  std::shared_ptr<Object> ControlByName(std::string_view name) const;
  std::shared_ptr<Object> ControlByNameIndex(std::string_view name, int32_t index) const;
  size_t ControlCount() const { return controls_.size(); }
  std::shared_ptr<Object> ControlAt(size_t position) const { return controls_.at(position).object; }
  // How the controls are arranged before the window first appears; a window without one has
  // nothing to arrange.
  void ArrangeControlsWith(ControlArrangement& arrangement) { arrangement_ = &arrangement; }

  QMainWindow* Widget() const;
  // The content area: window coordinates are measured from its top-left corner.
  QWidget* ContentArea() const;

 private:
  // Design values that only the window's design sets.
  void SetMinWidth(int32_t value);
  void SetMinHeight(int32_t value);
  void SetMaxWidth(int32_t value);
  void SetMaxHeight(int32_t value);
  void SetCloseButton(bool value);
  void SetResizeable(bool value);
  void SetMaximizeButton(bool value);
  void SetMinimizeButton(bool value);
  void ApplyFlags();
  void ApplySize();

  struct Registered {
    std::string name;
    int32_t index;
    std::shared_ptr<Object> object;
  };

  // Looks names up without making a text of the name asked for.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  // The Qt window and its content area, kept out of this header.
  struct Widgets;
  std::unique_ptr<Widgets> widgets_;
  std::vector<Registered> controls_;
  // The positions in controls_ of each name's controls, in creation order: handlers that run
  // several times a second look their controls up by name.
  std::unordered_map<std::string, std::vector<size_t>, NameHash, std::equal_to<>> positionsByName_;
  std::shared_ptr<WindowMenus> menus_;
  ControlArrangement* arrangement_ = nullptr;
  std::string title_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t minWidth_ = 0;
  int32_t minHeight_ = 0;
  int32_t maxWidth_ = 32000;
  int32_t maxHeight_ = 32000;
  bool visible_ = false;
  bool resizeable_ = true;
  bool closeButton_ = true;
  bool minimizeButton_ = true;
  bool maximizeButton_ = true;
  bool positioned_ = false;
  bool constructed_ = false;
  uint64_t controlChanges_ = 0;
  bool sizePending_ = false;
  bool opened_ = false;
};

// The default instance of the window class of that name, or Nil.
std::shared_ptr<Window> GetImplicitWindow(std::string_view className);
// The default instance of window class W, made and built on first use.
template <class W>
Ref<W> DefaultInstance() {
  std::shared_ptr<Window> window = GetImplicitWindow(W::ClassOf().name);
  if (!window) {
    auto created = std::make_shared<W>();
    created->Constructor();
    window = std::move(created);
  }
  return Cast<W>(window);
}
// Every window built so far, in order.
const std::vector<std::shared_ptr<Window>>& WindowList();
// The finalisation: releases the default instances and the window list.
void ReleaseWindowList();

}  // namespace fw
