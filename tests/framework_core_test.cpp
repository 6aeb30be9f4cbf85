/*
 * Checks fw::Ref and fw::Cast on a small Base/Derived/Other hierarchy. Dereferencing an empty Ref
 * with -> or * throws NilObjectException. Cast passes a null pointer through as null, and throws
 * IllegalCastException for an object of another class.
 */
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "framework/ref.h"

namespace {

struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {
  int value = 7;
};
struct Other : Base {};

TEST(Ref, UsingAnEmptyReferenceRaisesNilObjectException) {
  fw::Ref<Derived> empty;
  EXPECT_THROW((void)empty->value, fw::NilObjectException);
  EXPECT_THROW((void)*empty, fw::NilObjectException);
}

TEST(Ref, CheckedCastKeepsNilAndRejectsOtherClasses) {
  std::shared_ptr<Base> derived = std::make_shared<Derived>();
  EXPECT_EQ(fw::Cast<Derived>(derived)->value, 7);
  EXPECT_EQ(fw::Cast<Derived>(std::shared_ptr<Base>()), nullptr);
  std::shared_ptr<Base> other = std::make_shared<Other>();
  EXPECT_THROW(fw::Cast<Derived>(other), fw::IllegalCastException);
}

}  // namespace
