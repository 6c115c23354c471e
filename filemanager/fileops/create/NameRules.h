#pragma once
// The names the clone and letter-case commands propose, as pure text rules.

#include <QString>

// "report.final.doc" -> "report2.final.doc", "README" -> "README2".
QString CloneProposal(const QString& name);
// The name after ChangeNameCase(mode): 1 all lower case; 2 the part up to the first "."
// in proper case and the rest lower; 4 / 5 the extension (after the first ".") lower /
// upper. The name itself when the mode changes nothing.
QString CasedName(const QString& name, int mode);
