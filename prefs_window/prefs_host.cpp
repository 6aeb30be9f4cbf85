/*
 * Gives the host: the registered application object cast to PrefsHost.
 */
#include "prefs_window/prefs_host.h"

#include "framework/application.h"
#include "framework/runtime.h"

fw::Ref<PrefsHost> PrefsHost::Instance() { return fw::Cast<PrefsHost>(fw::GetAppObject()); }
