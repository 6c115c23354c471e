/*
 * Stores the path in st.Tools.ToolFilePath before calling the port, which receives only st.
 */
#include "Viewers.h"

#include "core/VnState.h"
#include "core/UiPort.h"

bool OpenPictureViewer(VnState& st, const QString& path)
{
    st.Tools.ToolFilePath = path;
    return st.ui().openViewer(st);
}

bool OpenPlayer(VnState& st, const QString& path)
{
    st.Tools.ToolFilePath = path;
    return st.ui().openPlayer(st);
}
