#pragma once
// The command-line mode "TallyQuads --count FILE": prints the number of squares the
// file's points form. Needs no display and no Qt application.

#include <ostream>
#include <string>
#include <vector>

// True when the arguments (without the program name) ask for the command-line mode: any
// but none at all or Qt's own one-dash options.
bool IsCountMode(const std::vector<std::string>& args);

// Runs the mode; returns the exit code: 0 done, 1 bad file, 2 bad arguments.
int RunCountMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
