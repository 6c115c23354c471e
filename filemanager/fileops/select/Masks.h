#pragma once
// Selection of many entries of the active panel at once (by mask, all, none, inverted) and
// the display filter, each asking its questions through st.ui().

struct VnState;

void SelectByMask(VnState& st);
void DeselectByMask(VnState& st);
void SelectAll(VnState& st);
void DeselectAll(VnState& st);
void InvertSelection(VnState& st);
void ChooseFilter(VnState& st);
