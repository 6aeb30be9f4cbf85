#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/text.h"
#include "prefs_window/design_tables.h"

// How the window's fields hold the values that are stored: shared by the import, the handlers and
// the checks, so that each reads them one way.

// An empty value and "0" (as text: "00" and "0.0" are set) both mean that nothing was set.
inline bool IsUnset(std::string_view value) { return value.empty() || value == "0"; }

// The opacity pop-up menu's rows 2 to 11 are 10% to 100%, in steps of ten; the stored value is the
// percentage's text.
inline constexpr int32_t kOpacityRowFull = 11;  // "100 %"
inline bool IsOpacityStepRow(int32_t row) { return row >= 2 && row <= kOpacityRowFull; }
inline std::string OpacityPercentOfRow(int32_t row) { return fw::Str(10 * (row - 1)); }
// The step row of a stored percentage, by its exact text; -1 when none matches.
inline int32_t OpacityRowOfPercent(std::string_view percent) {
  for (int32_t row = 2; IsOpacityStepRow(row); ++row) {
    if (percent == OpacityPercentOfRow(row)) {
      return row;
    }
  }
  return -1;
}

// The pop-up menus' rows, found by their items in the control table (windowp_controls.def).
// The export format pop-up menu: "- Choose one -", then the formats up to "TIFF"; "PNG" is taken
// when none is stored.
inline constexpr int32_t kFormatRowLast = ItemRow("PopupMenuB1", "TIFF");
inline constexpr int32_t kFormatRowPng = ItemRow("PopupMenuB1", "PNG");
// The image type pop-up menu: "PNG" is taken when the stored type is none of its three.
inline constexpr int32_t kImageTypeRowPng = ItemRow("PopupMenuA2", "PNG");
static_assert(kFormatRowLast > 0 && kFormatRowPng > 0 && kImageTypeRowPng > 0,
              "windowp_controls.def: a pop-up menu lacks an item that the stored values name");
