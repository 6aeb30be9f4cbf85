/*
 * Writes each WindowDesign field into a property set under a fixed name and type, in a fixed
 * order, and returns the writer's bytes.
 */
#include "menus/window_design.h"

#include "framework/property_set_writer.h"

std::string EncodeWindowDesign(const WindowDesign& d) {
  fw::PropertySetWriter writer;
  // Each call returns the writer, so the adds chain. The key names here are the ones the encoded
  // set carries, so renaming one changes what is written.
  writer.AddInt32("Placement", d.placement)
      .AddInt32("Width", d.width)
      .AddInt32("Height", d.height)
      .AddInt32("MinWidth", d.minWidth)
      .AddInt32("MinHeight", d.minHeight)
      .AddInt32("MaxWidth", d.maxWidth)
      .AddInt32("MaxHeight", d.maxHeight)
      .AddInt32("Frame", d.frame)
      .AddBoolean("Composite", d.composite)
      .AddBoolean("HasBackColor", d.hasBackColor)
      .AddColor("BackColor", d.backColor)
      .AddString("Title", d.title)
      .AddBoolean("Visible", d.visible)
      .AddBoolean("FullScreen", d.fullScreen)
      .AddBoolean("MenuBarVisible", d.menuBarVisible)
      .AddBoolean("CloseButton", d.closeButton)
      .AddBoolean("Resizeable", d.resizeable)
      .AddBoolean("LiveResize", d.liveResize)
      .AddBoolean("MaximizeButton", d.maximizeButton)
      .AddBoolean("MinimizeButton", d.minimizeButton)
      .AddInt32("MacProcID", d.macProcId);
  return writer.Bytes();
}
