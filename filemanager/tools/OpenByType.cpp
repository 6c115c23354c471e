/*
 * Answers false for every entry and uses neither argument.
 */
#include "OpenByType.h"

bool OpenByType(VnState&, const QString&)
{
    return false;
}
