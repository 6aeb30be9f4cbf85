#include "app/startup.h"

#include <memory>

#include "app/app.h"
#include "framework/runtime.h"
#include "framework/window.h"
#include "menus/menubar1.h"
#include "menus/window1.h"
#include "prefs_window/windowp.h"

namespace startup {

void RegisterClasses() {
  // Class tables are built on first use; touching them here keeps the program's order.
  (void)fw::Object::ClassOf();
  (void)fw::Application::ClassOf();
  (void)fw::Window::ClassOf();
  (void)MenuBar1::ClassOf();
  (void)App::ClassOf();
  (void)Window1::ClassOf();
  (void)WindowP::ClassOf();
}

void Main() {
  // An error of the start-up ends in the unhandled-error handler, which requests the end of the
  // program: the event loop then returns at once.
  fw::Guarded([] { fw::RunFrameworkInitialization(Startup); });
  fw::RuntimeRun();
}

void Startup() {
  // Message boxes and the desktop name the program by its title, not by its file's name.
  fw::SetApplicationTitle(App::kTitle);
  fw::RuntimeInitExternalClasses();
  fw::InitPluginEntrypoints();
  InitFileTypes();
  NewAppInstance();
  ApplicationAddMenuHandlers();
  MakeDefaultView();
}

void InitFileTypes() {}

void NewAppInstance() { fw::RuntimeRegisterAppObject(std::make_shared<App>()); }

void ApplicationAddMenuHandlers() {
  fw::Ref<App> application = App::Instance();
  App* target = application.get();
  application->AddMenuHandler("FileNew", [target] { return target->FileNew_Action(); });
}

void MakeDefaultView() { (void)WindowP::Instance(); }

void Finalize() {
  fw::ReleaseWindowList();
  MenuBar1::ReleaseInstance();
}

}  // namespace startup
