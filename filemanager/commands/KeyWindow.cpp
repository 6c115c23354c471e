/*
 * Hands out the UI's key window, or one shared default-built KeyWindow when the UI has none, so
 * callers get a reference without testing for null.
 */
#include "KeyWindow.h"

#include "startup/State.h"
#include "startup/UiPort.h"

KeyWindow& keyWindow(VnState& st)
{
    static KeyWindow quiet;
    KeyWindow* w = st.ui().keyWindow();
    return w ? *w : quiet;
}
