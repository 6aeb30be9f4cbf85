// The framework's headers name Qt classes only by declaration, so that the layers above it do not
// parse Qt: this file includes every one of them and no Qt header, and fails to build when one of them
// brings Qt in. A new header gets a line here.
#include "framework/appleevent.h"
#include "framework/application.h"
#include "framework/controls.h"
#include "framework/database.h"
#include "framework/desktop.h"
#include "framework/errors.h"
#include "framework/folderdialog.h"
#include "framework/folderitem.h"
#include "framework/lineends.h"
#include "framework/menu.h"
#include "framework/menu_handlers.h"
#include "framework/object.h"
#include "framework/property_set_writer.h"
#include "framework/qtdesktop.h"
#include "framework/ref.h"
#include "framework/runtime.h"
#include "framework/text.h"
#include "framework/textstream.h"
#include "framework/window.h"

#ifdef QT_VERSION
#error "a framework header includes a Qt header: declare the Qt class, or keep it in a private part"
#endif
