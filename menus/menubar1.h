#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "framework/menu.h"
#include "framework/ref.h"
#include "menus/menu_tree.h"

// The product's menu bar, built once and shown by every window.
class MenuBar1 : public fw::MenuBar {
 public:
  // A bar that its Constructor builds from these rows (the product's tree unless told otherwise).
  explicit MenuBar1(std::span<const quillora::MenuRow> rows = quillora::MenuTree()) : rows_(rows) {}

  static const fw::ClassInfo& ClassOf();
  const fw::ClassInfo& Class() const override { return ClassOf(); }

  // The shared instance, built from the product's tree on the first request.
  static fw::Ref<MenuBar1> Instance();
  // The same, building from the given rows when there is no instance yet. A construction that
  // fails leaves no instance behind, so the next request builds anew.
  static fw::Ref<MenuBar1> InstanceFrom(std::span<const quillora::MenuRow> rows);
  // Drops the shared instance; the program's finalisation calls it last.
  static void ReleaseInstance();

  // The builders, one top-level menu each, in the order of the bar.
  void Untitled1();
  void Untitled2();
  void Untitled3();
  void Untitled4();
  void Untitled5();
  void Untitled7();
  void Untitled8();
  void Untitled9();
  void Untitled10();
  void Untitled11();
  void Untitled12();
  // Builds the whole bar: calls the builders in order.
  void Constructor() override;

 private:
  // Makes the top-level menu of that name and its items, item by item, each complete before it
  // is attached to its parent, which is found anew by name; a missing parent raises NilObjectException.
  void BuildMenu(std::string_view menuName);

  std::span<const quillora::MenuRow> rows_;
  static inline std::shared_ptr<MenuBar1> implicitInstance;
};
