#pragma once

// Every control kind at once, for the files that use many of them.

#include "framework/checkbox.h"
#include "framework/control.h"
#include "framework/groupbox.h"
#include "framework/label.h"
#include "framework/popupmenu.h"
#include "framework/pushbutton.h"
#include "framework/radiobutton.h"
#include "framework/tabpanel.h"
#include "framework/textfield.h"
#include "framework/timer.h"
#include "framework/updownarrows.h"
