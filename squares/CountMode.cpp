/*
 * Turns the command line into a text, a square count, or a complaint with the usage on err.
 * Counting fills a local collection first and tallies only when the whole file was read, so a bad
 * file puts nothing on out. Successful answers are flushed before the stream is tested; otherwise
 * output lost to a full disk could still return 0.
 */
#include "squares/CountMode.h"

#include "squares/PointFile.h"

#ifndef TALLYQUADS_VERSION
#define TALLYQUADS_VERSION "1.0"
#endif

namespace {

const char* const Usage =
    "usage: TallyQuads [--count FILE]\n"
    "       TallyQuads --help | --version\n"
    "  --count FILE  print the number of squares formed by the lattice\n"
    "                points of FILE, one \"x y\" pair a line\n"
    "  without arguments the window opens\n";

} // namespace

int RunCountMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << Usage;
        out.flush();
        return out ? 0 : 1;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "TallyQuads " << TALLYQUADS_VERSION << "\n";
        out.flush();
        return out ? 0 : 1;
    }
    if (args.size() != 2 || args[0] != "--count" || args[1].empty()) {
        const std::string option = args.empty() ? std::string() : args[0];
        // Tells a known option with wrong arguments, such as "--help x", from an unknown "--foo";
        // a lone "-" counts as an argument.
        const bool known =
            option == "--count" || option == "--help" || option == "-h" || option == "--version";
        const bool optionLike = option.size() > 1 && option[0] == '-';
        err << "TallyQuads: "
            << (known ? "wrong arguments for " : optionLike ? "unknown option " : "unknown argument ")
            << option
            << "\n" << Usage;
        return 2;
    }
    clsPointCollection points;
    std::string error;
    if (!ReadPointFile(args[1], points, error)) {
        err << "TallyQuads: " << error << "\n";
        return 1;
    }
    out << points.TallyQuads() << "\n";
    out.flush();
    return out ? 0 : 1;
}
