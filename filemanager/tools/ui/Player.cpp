/*
 * play() only shows a notice and reports that nothing was played.
 */
#include "Player.h"
#include "startup/State.h"
#include "startup/UiPort.h"
bool Player::play(VnState& st, QWidget*) { st.ui().showMessage(QStringLiteral("The sound player is not available yet"), false); return false; }
