#pragma once

// The program's start-up road, from the process entry to the event loop and back out.
namespace startup {

// Registers the framework's classes, then the program's own in their order.
void RegisterClasses();
// Hands Startup to the framework's initialisation, then runs the event loop until the program quits.
void Main();
// The start-up steps, run once before the event loop.
void Startup();
void InitFileTypes();
void NewAppInstance();
void ApplicationAddMenuHandlers();
void MakeDefaultView();
// Releases the program's globals: the window lists, then the shared menu bar.
void Finalize();

}  // namespace startup
