#include "KeyWindow.h"

#include "core/VnState.h"
#include "core/UiPort.h"

KeyWindow& keyWindow(VnState& st)
{
    static KeyWindow quiet;
    KeyWindow* w = st.ui().keyWindow();
    return w ? *w : quiet;
}
