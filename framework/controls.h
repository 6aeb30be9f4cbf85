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
class QTimer;

namespace fw {

// ---- Bases ----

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
};

// Makes a new control of that class on behalf of the window (not yet constructed or registered).
template <class T>
std::shared_ptr<T> New(Window& window) {
  auto object = std::make_shared<T>();
  object->SetWindow(&window);
  return object;
}

// True while a mouse press that asks for a contextual menu is being handled
// (the right button; a Control-click on macOS).
bool IsContextualClick();

// ---- Kinds ----

class TabPanel : public RectControl {
 public:
  static const ClassInfo& ClassOf();  // TabDefinition, SmallTabs, Value
  const ClassInfo& Class() const override { return ClassOf(); }
  void SetTabDefinition(const std::string& pages);  // page titles separated by carriage returns
  int32_t PanelCount() const;
  int32_t Value() const;  // the selected page, from 0
  void SetValue(int32_t page);
  bool SmallTabs() const { return smallTabs_; }
  void SetSmallTabs(bool value);
  QWidget* ChildContainer(int32_t tabPanelIndex) const override;  // page tabPanelIndex, from 1

 protected:
  QWidget* MakeWidget() override;
  void ApplyFocusPolicy() override;
  bool FilterEvent(QObject* watched, QEvent* event) override;

 private:
  // The pages get their geometry from the tab widget's layout: keeps the controls on them
  // at their window coordinates whenever it changes.
  void PlaceChildren();

  bool smallTabs_ = false;
};

class GroupBox : public RectControl {
 public:
  static const ClassInfo& ClassOf();  // Caption
  const ClassInfo& Class() const override { return ClassOf(); }
  std::string Caption() const;
  void SetCaption(const std::string& caption);

 protected:
  QWidget* MakeWidget() override;
};

class Label : public RectControl {
 public:
  static const ClassInfo& ClassOf();  // Text, TextAlign, TextColor, MultiLine, Selectable, Transparent, ...
  const ClassInfo& Class() const override { return ClassOf(); }
  std::string Text() const;
  void SetText(const std::string& text);  // the same text again repaints nothing
  int32_t TextAlign() const;              // 0 left, 1 centre, 2 right
  void SetTextAlign(int32_t alignment);
  Color TextColor() const;
  void SetTextColor(Color color);
  void SetMultiLine(bool value);
  void SetSelectable(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

 protected:
  QWidget* MakeWidget() override;

 private:
  int32_t textAlign_ = 0;
  Color textColor_;
  bool transparent_ = false;
};

class TextField : public RectControl {
 public:
  static constexpr Event<TextField, bool(int32_t, int32_t)> kMouseDown{17};
  static constexpr Event<TextField> kSelChange{19};
  static const ClassInfo& ClassOf();  // Text, Border, Password, ..., Mask, ReadOnly, LimitText, Alignment
  const ClassInfo& Class() const override { return ClassOf(); }
  std::string Text() const;
  // Replaces the text: no selection, the caret at the end. The same text again, in a field with no
  // selection and the caret at the end, changes and repaints nothing.
  void SetText(const std::string& text);
  int32_t Alignment() const;              // 0 default, 1 left, 2 centre, 3 right
  void SetAlignment(int32_t alignment);
  Color TextColor() const;
  void SetTextColor(Color color);
  void SetBackColor(Color color);
  const std::string& Mask() const;
  // "#" admits one digit: "###" lets typing and pasting put at most three digits into the field;
  // text set from code is not cut.
  void SetMask(const std::string& mask);
  void SetBorder(bool value);
  void SetPassword(bool value);
  void SetUseFocusRing(bool value);
  void SetFormat(const std::string& format);
  void SetCueText(const std::string& text);
  void SetReadOnly(bool value);
  void SetLimitText(int32_t count);
  void SetAcceptTabs(bool value);

 protected:
  QWidget* MakeWidget() override;
  void ApplyFocusPolicy() override;
  bool FilterEvent(QObject* watched, QEvent* event) override;

 private:
  int32_t alignment_ = 0;
  Color textColor_;
  std::string mask_;
  bool acceptTabs_ = false;
};

class CheckBox : public RectControl {
 public:
  static constexpr Event<CheckBox> kAction{15};
  static const ClassInfo& ClassOf();  // Caption, State, Value
  const ClassInfo& Class() const override { return ClassOf(); }
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Value() const;
  // Raises Action every time, also when the state does not change.
  void SetValue(bool value);
  int32_t State() const;  // 0 unchecked, 1 checked, 2 indeterminate
  void SetState(int32_t state);

 protected:
  QWidget* MakeWidget() override;
};

class RadioButton : public RectControl {
 public:
  static constexpr Event<RadioButton> kAction{15};
  static const ClassInfo& ClassOf();  // Caption, Value
  const ClassInfo& Class() const override { return ClassOf(); }
  // A member of a control array: sets the index, then constructs.
  void Constructor(int32_t index);
  using RectControl::Constructor;
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Value() const;
  // Raises Action every time; selecting a member deselects the other members of its array.
  void SetValue(bool value);

 protected:
  QWidget* MakeWidget() override;

 private:
  // The other members of this control array on the same window.
  void DeselectOthers();
};

class PushButton : public RectControl {
 public:
  static constexpr Event<PushButton> kAction{15};
  static const ClassInfo& ClassOf();  // Caption, Default, Cancel, ButtonStyle
  const ClassInfo& Class() const override { return ClassOf(); }
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value);
  int32_t ButtonStyle() const { return buttonStyle_; }
  void SetButtonStyle(int32_t style);
  // As if the person clicked it: raises Action when enabled.
  void Push();

 protected:
  QWidget* MakeWidget() override;

 private:
  bool cancel_ = false;
  int32_t buttonStyle_ = 0;
};

class PopupMenu : public RectControl {
 public:
  static constexpr Event<PopupMenu> kChange{15};
  static const ClassInfo& ClassOf();  // InitialValue, ListIndex
  const ClassInfo& Class() const override { return ClassOf(); }
  void SetInitialValue(const std::string& items);  // rows separated by carriage returns
  int32_t ListCount() const;
  std::string List(int32_t row) const;
  // The selected row, from 0; -1 while none is selected.
  int32_t ListIndex() const;
  // Raises Change every time; a row outside the list selects none.
  void SetListIndex(int32_t row);
  std::string Text() const;

 protected:
  QWidget* MakeWidget() override;
};

class UpDownArrows : public RectControl {
 public:
  static constexpr Event<UpDownArrows> kUp{15};
  static constexpr Event<UpDownArrows> kDown{16};
  static const ClassInfo& ClassOf();  // AcceptFocus
  const ClassInfo& Class() const override { return ClassOf(); }
  bool AcceptFocus() const { return acceptFocus_; }
  void SetAcceptFocus(bool value);

 protected:
  QWidget* MakeWidget() override;
  void ApplyFocusPolicy() override;

 private:
  bool acceptFocus_ = false;
};

// A timer held by its window like a control. Mode 0 off, 1 once, 2 repeating every Period ms.
// It raises Action from the run loop, never before its window's construction has finished.
class Timer : public Control {
 public:
  static constexpr Event<Timer> kAction{0};
  Timer();
  ~Timer() override;
  static const ClassInfo& ClassOf();  // Mode, Period
  const ClassInfo& Class() const override { return ClassOf(); }
  virtual void Constructor() {}
  int32_t Mode() const { return mode_; }
  void SetMode(int32_t mode);
  int32_t Period() const { return period_; }
  void SetPeriod(int32_t milliseconds);

 private:
  void Restart();
  void Fire();

  // The Qt timer, kept out of this header.
  struct Clock;
  std::unique_ptr<Clock> clock_;
  // The owning window, when it is held by a shared pointer: a timer that outlives it stays quiet.
  std::weak_ptr<Object> windowRef_;
  bool windowTracked_ = false;
  int32_t mode_ = 0;
  int32_t period_ = 1000;
};

}  // namespace fw
