#include "Viewers.h"

#include "startup/State.h"
#include "startup/UiPort.h"

bool OpenPictureViewer(VnState& st, const QString& path)
{
    st.ToolFilePath = path;
    return st.ui().openViewer(st);
}

bool OpenPlayer(VnState& st, const QString& path)
{
    st.ToolFilePath = path;
    return st.ui().openPlayer(st);
}
