/*
 * Runs the window-less modes: the first argument picks one, its inputs are checked one by one, and
 * only then does the list, search or solve start. Arguments are kept in two forms with the same
 * indexes: decoded text for options and numbers, and the original bytes for file names. Hits and
 * solutions pass through a LineOutput to WriteRaw, and its Finish must come before anything else
 * is written to the same stream. Bad input and failed work end in Fail, a wrong command line in
 * UsageError, so each path yields its exit code directly.
 */
#include "CommandLine.h"

#include "FormulaList.h"
#include "FormulaSearch.h"
#include "FormulaSolve.h"
#include "LineOutput.h"
#include "NumberText.h"

#include <QFileDevice>

#include <cmath>
#include <cstdio>

#ifndef FORMULON_VERSION
// Used only when the build defines no version of its own.
#define FORMULON_VERSION "1.0"
#endif

namespace formulon {

namespace {

// The limits and the default are spelled out here by hand, so a change to DefaultSolveSeconds,
// MaxSolveSeconds or the order range needs the same change in this text.
const char* const Usage =
    "usage: Formulon --list ORDER OUTFILE\n"
    "       Formulon --search LISTFILE VALUE ACCURACY N RESULTSFILE\n"
    "       Formulon --solve VALUE [--seconds S]\n"
    "       Formulon --help | --version\n"
    "  --list    writes every formula of order 1 to 3 to OUTFILE, one a line\n"
    "  --search  tries the formulas of LISTFILE with natural numbers up to N for X and\n"
    "            writes those within ACCURACY of VALUE to RESULTSFILE; each hit is also\n"
    "            printed as it is found\n"
    "  --solve   looks for S seconds (default 5, at most 3600) for the formula closest to\n"
    "            VALUE; prints the deviation, a tab and the formula each time it finds a\n"
    "            closer one\n"
    "Without arguments the window opens.\n";

constexpr double DefaultSolveSeconds = 5;
// Inclusive: 3600 is accepted. The message in RunSolve repeats the number.
constexpr double MaxSolveSeconds = 3600;

int Fail(QTextStream& err, const QString& message)
{
    err << message << '\n';
    err.flush();
    return 1;
}

// An empty problem prints the usage text alone.
int UsageError(QTextStream& err, const QString& problem)
{
    if (!problem.isEmpty())
        err << "Formulon: " << problem << '\n';
    err << Usage;
    err.flush();
    return 2;
}

// Lines are bytes (a list may hold any); a stream on a device gets them unchanged.
bool WriteRaw(QTextStream& out, const std::string& bytes)
{
    if (QIODevice* device = out.device()) {
        // Text still buffered in the stream has to reach the device first, or it would appear
        // after these bytes.
        out.flush();
        bool ok = device->write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                  static_cast<qint64>(bytes.size());
        // flush() stands first in the condition so that it runs even after a short write.
        if (auto* file = qobject_cast<QFileDevice*>(device))
            ok = file->flush() && ok;  // through to the terminal or pipe now
        return ok;
    }
    // A stream on a string has no device. Latin-1 turns each byte into exactly one character, so
    // no byte is lost or merged.
    out << QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return out.status() == QTextStream::Ok;
}

int RunSolve(const QStringList& args, const QLocale& locale, QTextStream& out, QTextStream& err)
{
    // --solve VALUE [--seconds S], the option also before the value.
    QString value;
    // Kept apart from the text, so that an empty argument still counts as the value given.
    bool haveValue = false;
    double seconds = DefaultSolveSeconds;
    // Index 0 is the mode itself. With "--solve --seconds 10 3.14" the option at 1 also consumes
    // the 10, and 3.14 at 3 becomes the value. A value such as -2 is taken too, as only
    // "--seconds" is treated as an option.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--seconds")) {
            if (i + 1 >= args.size())
                return UsageError(err, QStringLiteral("--seconds needs a number"));
            const QString text = args[++i];
            seconds = ReadNumber(text, locale);
            // The range is tested in negated form because comparisons with NaN are false, so NaN
            // is refused as well.
            if (!IsNumeric(text, locale) || !(seconds > 0 && seconds <= MaxSolveSeconds))
                return Fail(err, QStringLiteral("Input a number of seconds above 0 and at most 3600"));
        } else if (!haveValue) {
            value = args[i];
            haveValue = true;
        } else {
            return UsageError(err, QStringLiteral("unexpected argument ") + args[i]);
        }
    }
    if (!haveValue)
        return UsageError(err, QStringLiteral("--solve needs a value"));
    if (!IsNumeric(value, locale))
        return Fail(err, QStringLiteral("Input value!"));

    SolveOptions options;
    options.Target = ReadNumber(value, locale);
    options.Seconds = seconds;
    LineOutput lines([&](const std::string& block) { return WriteRaw(out, block); });
    // One buffer serves every step, so steps must arrive one at a time. Six significant digits are
    // printed: 0.000012345678 becomes 1.23457e-05.
    char deviation[64];
    const SolveOutcome outcome = Solve(options, [&](const SolveStep& step) {
        std::snprintf(deviation, sizeof deviation, "%.6g\t", step.Deviation);
        return lines.Put(deviation + step.Text);
    });
    // The reader went away (a closed pipe): what it did not take is no success.
    if (!lines.Finish())
        return 1;
    // Reached only when all output was taken; a reader that went away has already ended the run
    // with 1 and no message.
    if (!outcome.Found)
        return Fail(err, QStringLiteral("No formula found"));
    return 0;
}

} // namespace

int RunCommandLine(const QByteArrayList& bytes, QTextStream& out, QTextStream& err)
{
    const QLocale locale = QLocale::system();
    QStringList args;
    for (const QByteArray& b : bytes)
        args << QString::fromLocal8Bit(b);
    // value(0) yields an empty string for an empty list, where args[0] would be out of range.
    const QString mode = args.value(0);
    if ((mode == QLatin1String("--help") || mode == QLatin1String("-h")) && args.size() == 1) {
        out << Usage;
        out.flush();
        return 0;
    }
    if (mode == QLatin1String("--version") && args.size() == 1) {
        out << "Formulon " << FORMULON_VERSION << '\n';
        out.flush();
        return 0;
    }
    if (mode == QLatin1String("--solve"))
        return RunSolve(args, locale, out, err);
    // The count includes the mode: 3 is the mode, the order and the file. Any other count falls
    // through to the usage error below.
    if (args.size() == 3 && mode == QLatin1String("--list")) {
        if (!IsWholeInRange(args[1], MinOrder, MaxOrder, locale))
            return Fail(err, QStringLiteral("Input an integer value from 1 to 3"));
        const QString message =
            WriteFormulaList(static_cast<int>(ReadNumber(args[1], locale)), FilePath(bytes[2]));
        // An empty message means the list was written.
        return message.isEmpty() ? 0 : Fail(err, message);
    }
    if (args.size() == 6 && mode == QLatin1String("--search")) {
        SearchInputs in;
        in.InputPath = FilePath(bytes[1]);
        in.ResultsPath = FilePath(bytes[5]);
        if (!IsNumeric(args[2], locale))
            return Fail(err, QStringLiteral("Input value!"));
        in.TargetValue = ReadNumber(args[2], locale);
        // 0 is refused and 1 accepted; the number is used only once both tests have passed.
        const double accuracy = ReadNumber(args[3], locale);
        if (!IsNumeric(args[3], locale) || !(accuracy > 0 && accuracy <= 1))
            return Fail(err, QStringLiteral("Input a real value from 0 to 1"));
        in.Accuracy = accuracy;
        // The whole-number and range test comes before the cast, so the int always holds the
        // number typed.
        if (!IsWholeInRange(args[4], 1, 1000, locale))
            return Fail(err, QStringLiteral("Input an integer value from 1 to 1000"));
        in.N = static_cast<int>(ReadNumber(args[4], locale));
        // Hits go out as they are found; the results file is still written whole. A
        // reader that goes away stops only the printing, not the search.
        SearchOutcome outcome;
        {
            // The block ends this output before the completion line is written, which keeps that
            // line last and the stream in one writer's hands.
            LineOutput lines([&](const std::string& block) { return WriteRaw(out, block); });
            SearchOptions options;
            // A parallel search gives this callback to all its workers, so Put may be called from
            // several threads at once. Its result is dropped on purpose, unlike in RunSolve.
            options.OnHit = [&](std::string_view line) { lines.Put(line); };
            outcome = RunSearch(in, options);
            lines.Finish();
        }
        if (!outcome.Completed)
            return Fail(err, outcome.Message);
        out << CompletionLine(outcome.FormulasFound, outcome.Seconds) << '\n';
        out.flush();
        return 0;
    }
    // --solve is absent because RunSolve has already handled it for every argument count.
    const bool known = mode == QLatin1String("--list") || mode == QLatin1String("--search") ||
                       mode == QLatin1String("--help") || mode == QLatin1String("-h") ||
                       mode == QLatin1String("--version");
    if (known)
        return UsageError(err, QStringLiteral("wrong number of arguments for ") + mode);
    // "-x" is reported as an unknown option, "x" and a lone "-" as unknown arguments.
    const bool optionLike = mode.startsWith(QLatin1Char('-')) && mode != QLatin1String("-");
    return UsageError(err, (optionLike ? QStringLiteral("unknown option ")
                                       : QStringLiteral("unknown argument ")) + mode);
}

} // namespace formulon
