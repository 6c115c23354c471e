/*
 * Answers the find and properties commands through one helper, which shows a notice made of the
 * command's name and a fixed text.
 */
#include "Pending.h"

#include "core/VnState.h"
#include "core/UiPort.h"

#include <QString>

namespace {
void notBuilt(VnState& st, const char* command)
{
    st.ui().showMessage(QString::fromLatin1(command)
                            + QStringLiteral(": this command is not available yet."),
                        false);
}
} // namespace

void OpenFindWindow(VnState& st) { notBuilt(st, "Find"); }
void OpenPropertiesWindow(VnState& st) { notBuilt(st, "Properties"); }
