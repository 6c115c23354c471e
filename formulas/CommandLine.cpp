/*
 * Maps the program's arguments to one list-writing or search run and its exit code. Options and
 * numbers are read from the decoded text, paths from the raw bytes at the same index. The checks
 * run in argument order, and the first that fails ends the run with its message before anything is
 * written.
 */
#include "CommandLine.h"

#include "FormulaList.h"
#include "FormulaSearch.h"
#include "NumberText.h"

#include <cmath>

namespace formulon {

namespace {

const char* const Usage =
    "usage: Formulon --list ORDER OUTFILE\n"
    "       Formulon --search LISTFILE VALUE ACCURACY N RESULTSFILE\n"
    "Without arguments the window opens.\n";

int Fail(QTextStream& err, const QString& message)
{
    err << message << '\n';
    err.flush();
    return 1;
}

} // namespace

// Any first argument with two leading dashes counts, so a misspelt option still belongs here and
// RunCommandLine answers it with the usage text and 2.
bool IsCommandLineMode(const QStringList& arguments)
{
    return !arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"));
}

int RunCommandLine(const QByteArrayList& bytes, QTextStream& out, QTextStream& err)
{
    const QLocale locale = QLocale::system();
    QStringList args;
    for (const QByteArray& b : bytes)
        args << QString::fromLocal8Bit(b);
    // The sizes include the option itself: 3 is --list, ORDER and OUTFILE.
    if (args.size() == 3 && args[0] == QLatin1String("--list")) {
        if (!IsWholeInRange(args[1], MinOrder, MaxOrder, locale))
            return Fail(err, QStringLiteral("Input an integer value from 1 to 3"));
        const QString message =
            WriteFormulaList(static_cast<int>(ReadNumber(args[1], locale)), FilePath(bytes[2]));
        return message.isEmpty() ? 0 : Fail(err, message);
    }
    if (args.size() == 6 && args[0] == QLatin1String("--search")) {
        SearchInputs in;
        in.InputPath = FilePath(bytes[1]);
        in.ResultsPath = FilePath(bytes[5]);
        if (!IsNumeric(args[2], locale))
            return Fail(err, QStringLiteral("Input value!"));
        in.TargetValue = ReadNumber(args[2], locale);
        const double accuracy = ReadNumber(args[3], locale);
        // The range is tested in the negated form so that NaN, which compares false with
        // everything, is refused too. 0 is refused and 1 accepted.
        if (!IsNumeric(args[3], locale) || !(accuracy > 0 && accuracy <= 1))
            return Fail(err, QStringLiteral("Input a real value from 0 to 1"));
        in.Accuracy = accuracy;
        if (!IsWholeInRange(args[4], 1, 1000, locale))
            return Fail(err, QStringLiteral("Input an integer value from 1 to 1000"));
        in.N = static_cast<int>(ReadNumber(args[4], locale));
        const SearchOutcome outcome = RunSearch(in);
        if (!outcome.Completed)
            return Fail(err, outcome.Message);
        out << CompletionLine(outcome.FormulasFound, outcome.Seconds) << '\n';
        out.flush();
        return 0;
    }
    err << Usage;
    err.flush();
    return 2;
}

} // namespace formulon
