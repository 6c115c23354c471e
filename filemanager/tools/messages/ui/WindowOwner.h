#pragma once
// Which window a box or notice belongs to, and how a small window is placed. A box
// belongs to the window that asks (the viewer, the player, a dialog), so that a window
// manager keeps it over that window and gives the keyboard back to it; a box opened while
// an always-on-top window of ours is up stays on top too, else it would open under it.

class QWidget;

// The window asking now: the modal dialog open, else the window holding the keyboard
// (never a tooltip, a pop-up or a tool strip), else fallback.
QWidget* AskingWindow(QWidget* fallback);

// Whether a window of ours other than except is shown and kept on top of the others
// (the ringing alarm window, the player).
bool OnTopWindowShown(const QWidget* except);

// Gives the not yet shown window w the on-top hint while an on-top window of ours is up.
void KeepAboveOnTopWindows(QWidget* w);

// Centres the window w on its screen by its whole frame when it is first shown, and again
// once a window manager's frame around it is known; later it stays where the user put it. w keeps one size, so its frame offers
// no maximise button.
void CentreOnScreenByFrame(QWidget* w);
