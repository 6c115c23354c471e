#include "VnState.h"
#include "UiPort.h"
#include "Helpers.h"

#include "platform/Env.h"

UiPort& VnState::ui()
{
    static UiPort quiet;
    return Ui ? *Ui : quiet;
}

QString VnState::ownFolder() const
{
    return AddBackslash(OwnFolder.isEmpty() ? platform::env::programFolder() : OwnFolder);
}
