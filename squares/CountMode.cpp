/*
 * Turns the arguments into a single count: checks their shape, loads the file into a sorted
 * collection, tallies it and writes the number to out, while complaints go to err.
 */
#include "squares/CountMode.h"

#include "squares/PointFile.h"

bool IsCountMode(const std::vector<std::string>& args)
{
    return !args.empty() && (args.front() == "--count" || args.front() == "--help");
}

int RunCountMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const char* usage = "usage: TallyQuads [--count FILE]\n"
                        "  --count FILE  print the number of squares formed by the lattice\n"
                        "                points of FILE, one \"x y\" pair a line\n"
                        "  without arguments the window opens\n";
    if (!args.empty() && args.front() == "--help") {
        out << usage;
        return 0;
    }
    if (args.size() != 2 || args[0] != "--count" || args[1].empty()) {
        err << "TallyQuads: --count needs exactly one file name\n" << usage;
        return 2;
    }
    // Local, so points read before a bad line are dropped with it.
    clsPointCollection points;
    std::string error;
    if (!ReadPointFile(args[1], points, error)) {
        err << "TallyQuads: " << error << "\n";
        return 1;
    }
    out << points.TallyQuads() << "\n";
    // Flushing first lets a failed write show in the stream state, which then decides the exit
    // code.
    out.flush();
    return out ? 0 : 1;
}
