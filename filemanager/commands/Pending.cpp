#include "Pending.h"

#include "startup/State.h"
#include "startup/UiPort.h"

#include <QString>

namespace {
void notBuilt(VnState& st, const char* command)
{
    st.ui().showMessage(QString::fromLatin1(command)
                            + QStringLiteral(": this command is not available yet."),
                        false);
}
} // namespace

void OpenSettingsDialog(VnState& st) { notBuilt(st, "Settings"); }
void OpenFindWindow(VnState& st) { notBuilt(st, "Find"); }
void OpenPropertiesWindow(VnState& st) { notBuilt(st, "Properties"); }
void OpenFastFolderMenu(VnState& st, int) { notBuilt(st, "Fast folders"); }

void OpenMenuDropDown(VnState& st, int n)
{
    static const char* const titles[7] = {"", "File", "Select", "Utilities", "Menu",
                                          "Settings", "Help"};
    notBuilt(st, n >= 1 && n <= 6 ? titles[n] : "Menu");
}

void GoToFolder(VnState& st) { notBuilt(st, "Change directory"); }
