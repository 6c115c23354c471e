#pragma once
// The command-line mode "TallyQuads --count FILE": prints the number of squares the
// file's points form. Needs no display and no Qt application.

#include <ostream>
#include <string>
#include <vector>

// Runs the mode for the arguments (without the program name and Qt's own options; main
// opens the window when none are left); returns the exit code: 0 done, 1 bad file, 2 bad arguments.
int RunCountMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
