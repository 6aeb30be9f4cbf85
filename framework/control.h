#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/object.h"
#include "framework/window.h"

class QEvent;
class QObject;
class QWidget;

namespace fw {

// Anything a window holds by name: controls and timers.
class Control : public Object {
 public:
  static const ClassInfo& ClassOf();  // Name, Index
  const ClassInfo& Class() const override { return ClassOf(); }

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  // The member's index in its control array; kNoArrayIndex for a control outside any array.
  int32_t Index() const { return index_; }
  void SetIndex(int32_t index) { index_ = index; }
  // The window the control was made for (not owned).
  Window* TrueWindow() const { return window_; }
  void SetWindow(Window* window) { window_ = window; }

 protected:
  // Counts a change to what the control shows on its window (Window::ControlChanges).
  void NoteChange() const {
    if (window_ != nullptr) {
      window_->NoteControlChange();
    }
  }

  // Raises an event that the desktop started: an error ends in UnhandledException.
  template <class Sender>
  void RaiseEventFromDesktop(Event<Sender> event) {
    FromDesktop([&] { RaiseEvent(event); });
  }
  template <class Sender>
  bool RaiseEventFromDesktop(Event<Sender, bool(int32_t, int32_t)> event, int32_t x, int32_t y) {
    bool result = false;
    FromDesktop([&] { result = RaiseEvent(event, x, y); });
    return result;
  }

 private:
  static void FromDesktop(const std::function<void()>& work);

  std::string name_;
  int32_t index_ = kNoArrayIndex;
  Window* window_ = nullptr;
};

// A control with a rectangle on its window: a real Qt widget. Left and Top are window
// coordinates; the widget is placed into its parent (a tab page, a group box) so that it
// appears there. Event numbers are per class; Open is 1 for every kind.
class RectControl : public Control {
 public:
  static constexpr Event<RectControl> kOpen{1};

  RectControl();
  ~RectControl() override;
  static const ClassInfo& ClassOf();
  const ClassInfo& Class() const override { return ClassOf(); }

  // Makes the Qt widget, on the window's content area.
  virtual void Constructor();

  int32_t Left() const { return left_; }
  void SetLeft(int32_t value);
  int32_t Top() const { return top_; }
  void SetTop(int32_t value);
  int32_t Width() const { return width_; }
  void SetWidth(int32_t value);
  int32_t Height() const { return height_; }
  void SetHeight(int32_t value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  const std::string& HelpTag() const { return helpTag_; }
  void SetHelpTag(const std::string& value);
  int32_t TabPanelIndex() const { return tabPanelIndex_; }
  void SetTabPanelIndex(int32_t value);
  int32_t TabIndex() const { return tabIndex_; }
  void SetTabIndex(int32_t value) { tabIndex_ = value; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  const std::string& InitialParent() const { return initialParent_; }
  void SetInitialParent(const std::string& name);
  void SetTextFont(const std::string& name);
  void SetBold(bool value);
  void SetItalic(bool value);
  void SetUnderline(bool value);
  // Text size in points (0: the framework's default size) and the font unit (0: the default unit).
  float TextSize() const { return textSize_; }
  void SetTextSize(float points);
  int32_t TextUnit() const { return textUnit_; }
  void SetTextUnit(int32_t unit) { textUnit_ = unit; }
  // Redraws the control (at once when immediately is true).
  void Refresh(bool immediately = false);

  QWidget* Widget() const;
  // The widget into which this control's children are placed (a tab page, a group box).
  virtual QWidget* ChildContainer(int32_t tabPanelIndex) const;
  // The containers of its pages, in order: a tab panel's; none for the other kinds.
  virtual std::vector<QWidget*> PageContainers() const { return {}; }
  void RaiseOpen() override { RaiseEvent(kOpen); }
  // Places the widget at its window coordinates inside the container that InitialParent names.
  void Place();

 protected:
  // Each kind makes its own widget. Connections to its signals use Link() as their context.
  virtual QWidget* MakeWidget() = 0;
  virtual void ApplyFont();
  // Keyboard focus follows TabStop; kinds with inner widgets apply it to them too.
  virtual void ApplyFocusPolicy();
  // Sees the widget's events (and those of objects a kind watches) before they are handled;
  // true consumes the event.
  virtual bool FilterEvent(QObject* watched, QEvent* event);
  // Lives on the widget and goes away before the control does: the context for connections,
  // so that no signal reaches a control that is being destroyed.
  QObject* Link() const;

 private:
  QWidget* Container() const;

  // The widget and the link, kept out of this header.
  struct Widgets;
  std::unique_ptr<Widgets> widgets_;
  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  std::string helpTag_;
  int32_t tabPanelIndex_ = 0;
  int32_t tabIndex_ = 0;
  bool tabStop_ = false;
  std::string initialParent_;
  std::string fontName_ = "System";
  bool bold_ = false, italic_ = false, underline_ = false;
  float textSize_ = 0;
  int32_t textUnit_ = 0;

  // Sets one part of the font and applies the font when it changed.
  template <class T>
  void SetFontPart(T& part, const T& value);
};

// Makes a new control of that class on behalf of the window (not yet constructed or registered).
template <class T>
std::shared_ptr<T> New(Window& window) {
  auto object = std::make_shared<T>();
  object->SetWindow(&window);
  return object;
}

}  // namespace fw
