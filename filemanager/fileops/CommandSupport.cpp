#include "CommandSupport.h"

#include "panels/InfoLine.h"
#include "panels/PanelListing.h"
#include "platform/Fs.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

QString InActiveFolder(const VnState& st, const QString& typed)
{
    const PanelState& ps = st.Panel[st.ActivePanel];
    if (typed.size() >= 2 && typed[1] == QLatin1Char(':') && typed[0].isLetter())
        return typed;
    if (typed.startsWith(QLatin1Char('\\')))
        return ps.PanelPath.left(2) + typed;
    return ps.PanelPath + typed;
}

QString WithoutFinalBackslash(const QString& path)
{
    return path.endsWith(QLatin1Char('\\')) ? path.left(path.size() - 1) : path;
}

bool PanelsShowSameFolder(const VnState& st)
{
    return UpperCase(st.Panel[1].PanelPath) == UpperCase(st.Panel[2].PanelPath);
}

void ShowNotice(VnState& st, const QString& text)
{
    st.ui().showMessage(text, false);
}

void ShowError(VnState& st, const platform::Error& e)
{
    ShowNotice(st, e.description());
}

void ReReadPanels(VnState& st, bool active, bool other)
{
    const int a = st.ActivePanel;
    if (other)
        ReadPanel(st, OtherPanel(a));
    if (active) {
        ReadPanel(st, a);
    } else if (other) {
        // Reading a panel makes its folder current; names typed later mean the active one.
        try {
            platform::fs::setCurrentFolder(st.Panel[a].PanelPath);
        } catch (const platform::Error&) {
        }
    }
}

void RefreshInfoLine(VnState& st, int p)
{
    UpdateInfoLine(st, p);
}
