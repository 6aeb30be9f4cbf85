#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/controls.h"
#include "framework/desktop.h"
#include "framework/object.h"
#include "framework/runtime.h"
#include "framework/window.h"
#include "support/scripted_desktop.h"

namespace testsupport {

// Writes a design property set entry by entry, in the encoding the applier reads.
class SetBytes {
 public:
  SetBytes& Int(const std::string& name, int32_t value) {
    Name(name);
    Raw32(static_cast<uint32_t>(value));
    return *this;
  }
  SetBytes& Bool(const std::string& name, bool value) {
    Name(name);
    bytes_ += static_cast<char>(value ? 1 : 0);
    return *this;
  }
  SetBytes& Rgb(const std::string& name, uint8_t red, uint8_t green, uint8_t blue) {
    Name(name);
    bytes_ += static_cast<char>(red);
    bytes_ += static_cast<char>(green);
    bytes_ += static_cast<char>(blue);
    return *this;
  }
  SetBytes& Str(const std::string& name, const std::string& text) {
    Name(name);
    Raw32(static_cast<uint32_t>(text.size()));
    bytes_ += text;
    return *this;
  }
  // Left, Top, Width and Height in one go.
  SetBytes& Bounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    return Int("Left", left).Int("Top", top).Int("Width", width).Int("Height", height);
  }
  // The parent named, on that page of a tab panel.
  SetBytes& In(const std::string& parent, int32_t page) {
    return Int("TabPanelIndex", page).Str("InitialParent", parent);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  void Name(const std::string& name) {
    bytes_ += name;
    bytes_ += ' ';
  }
  void Raw32(uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
      bytes_ += static_cast<char>((value >> shift) & 0xFF);
    }
  }
  std::string bytes_;
};

// A 680 x 560 window that cannot be resized; CreateControls runs the function the test gives.
class ControlWindow : public fw::Window {
 public:
  std::function<void(ControlWindow&)> create;

  void Layout() override {
    fw::SetProperties(*this, SetBytes().Int("Width", 680).Int("Height", 560).Bool("Resizeable", false).bytes());
  }
  void CreateControls() override {
    if (create) {
      create(*this);
    }
  }

  // Makes, constructs and registers a control, then applies its set: the order windows use.
  template <class T>
  std::shared_ptr<T> Add(const std::string& name, const SetBytes& set, int32_t index = fw::kNoArrayIndex) {
    auto control = fw::New<T>(*this);
    if constexpr (std::is_same_v<T, fw::RadioButton>) {
      control->Constructor(index);
    } else {
      control->Constructor();
    }
    AddControl(name, control, index);
    fw::SetProperties(*control, SetBytes().Str("Name", name).bytes() + set.bytes());
    return control;
  }
};

inline std::shared_ptr<ControlWindow> MakeControlWindow(std::function<void(ControlWindow&)> create) {
  auto window = std::make_shared<ControlWindow>();
  window->create = std::move(create);
  window->Constructor();
  return window;
}

// Each test starts with a clean runtime and a scripted desktop, and leaves no window behind.
class DesktopScope {
 public:
  DesktopScope() {
    testsupport::ResetRuntime();
    auto scripted = std::make_unique<testsupport::ScriptedDesktop>();
    desktop_ = scripted.get();
    previous_ = fw::Desktop::Install(std::move(scripted));
  }
  ~DesktopScope() {
    fw::ReleaseWindowList();
    fw::Desktop::Install(std::move(previous_));
    testsupport::ResetRuntime();
  }
  DesktopScope(const DesktopScope&) = delete;
  DesktopScope& operator=(const DesktopScope&) = delete;
  testsupport::ScriptedDesktop& desktop() { return *desktop_; }

 private:
  testsupport::ScriptedDesktop* desktop_;
  std::unique_ptr<fw::Desktop> previous_;
};

}  // namespace testsupport
