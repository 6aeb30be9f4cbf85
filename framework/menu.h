#pragma once

#include <memory>

#include "framework/object.h"

namespace fw {

// Placeholder until the menu layer lands.
class MenuItem : public Object {};
class MenuBar : public MenuItem {};

}  // namespace fw
