/*
 * Both functions ignore the path, show a notice and return false, so no window of theirs opens.
 */
#include "Viewers.h"

#include "core/VnState.h"
#include "core/UiPort.h"

bool OpenPictureViewer(VnState& st, const QString&)
{
    st.ui().showMessage(QStringLiteral("The picture viewer is not available yet"), false);
    return false;
}

bool OpenPlayer(VnState& st, const QString&)
{
    st.ui().showMessage(QStringLiteral("The sound player is not available yet"), false);
    return false;
}
