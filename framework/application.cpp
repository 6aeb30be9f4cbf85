/*
 * Gives Application class info with no properties and turns close requests into Close.
 */
#include "framework/application.h"

namespace fw {

const ClassInfo& Application::ClassOf() {
  static const ClassInfo info{"Application", &Object::ClassOf(), {}};
  return info;
}

void Application::CloseRequested() { Event_Close(); }

}  // namespace fw
