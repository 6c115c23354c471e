#include "CommandSupport.h"

#include "platform/Fs.h"
#include "core/Helpers.h"
#include "core/PanelRecord.h"
#include "core/UiPort.h"

QString InActiveFolder(const PanelState& ps, const QString& typed)
{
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

bool PanelsShowSameFolder(const PanelsState& st)
{
    return UpperCase(st.Panel[1].PanelPath) == UpperCase(st.Panel[2].PanelPath);
}

void ShowNotice(UiPort& ui, const QString& text)
{
    ui.showMessage(text, false);
}

void ShowError(UiPort& ui, const platform::Error& e)
{
    ShowNotice(ui, e.description());
}
