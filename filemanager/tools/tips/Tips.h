#pragma once
// The hints of the "Tip of the Day" window, in their order, and how the window steps
// through them.

#include <QStringList>

// The 53 hints, each beginning with four blanks as shown.
const QStringList& TipTexts();
// The tip after `current` (1-based); after the last comes the first.
int NextTip(int current);
// The tip shown first for a random number in [0, 1): the one after a random start.
int FirstTip(double random);
