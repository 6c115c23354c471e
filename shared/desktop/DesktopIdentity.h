#pragma once
// How a program of the suite introduces itself to the desktop: its application name
// (the window class a task bar matches), its desktop entry and its icon, so that the
// task bar shows the entry's icon and name for its windows.

#include <QString>

namespace desktop {

// Call after the application object exists and before the first window is made.
// desktopId is the entry's name without ".desktop" (and the icon's name).
void NameForDesktop(const QString& applicationName, const QString& desktopId);

// Where our icons lie relative to a program folder (bin/ of the build or of the install).
QString IconFolder();

} // namespace desktop
