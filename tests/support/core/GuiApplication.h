#pragma once

namespace velmira::test {

// A core test program whose tests lay out or paint text (reports) needs a
// QGuiApplication on the offscreen platform instead of the plain
// QCoreApplication; it asks with one object at file scope:
//   static const velmira::test::UseGuiApplication gui;
// Widgets still cannot be made: there is no QApplication.
struct UseGuiApplication {
    UseGuiApplication();
};

bool GuiApplicationRequested();

}  // namespace velmira::test
