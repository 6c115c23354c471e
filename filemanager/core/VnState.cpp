/*
 * Supplies fallbacks: a silent port while Ui is null, the program's folder while OwnFolder is
 * empty.
 */
#include "VnState.h"
#include "NoWindow.h"
#include "Helpers.h"

#include "platform/Env.h"

UiPort& VnState::ui()
{
    static NoWindow quiet;
    return Ui ? *Ui : quiet;
}

QString VnState::ownFolder() const
{
    return AddBackslash(OwnFolder.isEmpty() ? platform::env::programFolder() : OwnFolder);
}
