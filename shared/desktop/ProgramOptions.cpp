/*
 * Sorts a command line into Qt's options, standard options answered on the spot, and words the
 * program is to open. Checking the line and later gathering the program's own words both rest on
 * one lookup that tells how many words a Qt option spans, so the two agree on what is Qt's. No
 * state is kept between calls, and ending the program is left to the caller, who gets the exit
 * code back.
 */
#include "ProgramOptions.h"

#include <sys/stat.h>

namespace desktop {

namespace {

// Qt's own options (one dash or two), those that take the next word as their value first.
const char* const qtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display", "name",
    "title", "geometry", "visual", "ncols", "cmap", "im",
};
const char* const qtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "qmljsdebugger"};

// How many words a Qt option at this word takes (1 or 2), 0 when it is none of Qt's.
int qtOptionWords(const QByteArray& word, bool valueFollows)
{
    if (!word.startsWith('-') || word == "-" || word == "--")
        return 0;
    QByteArray name = word.mid(word.startsWith("--") ? 2 : 1);
    const qsizetype eq = name.indexOf('=');
    const bool inlineValue = eq >= 0;
    if (inlineValue)
        name.truncate(eq);
    // "-style fusion" spans 2 words, "--style=fusion" 1. A value option that ends the line also
    // counts as 1, so callers don't skip past the list.
    for (const char* o : qtOptionsWithValue)
        if (name == o)
            return inlineValue || !valueFollows ? 1 : 2;
    for (const char* o : qtFlags)
        if (name == o)
            return 1;
    return 0;
}

void print(std::FILE* to, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

} // namespace

QString Version()
{
    return QStringLiteral(VANDOR_VERSION);
}

bool NamesExistingEntry(const QByteArray& word)
{
    // lstat looks at a link itself, so a dangling symbolic link still counts as an existing entry.
    struct stat sb {};
    return !word.isEmpty() && ::lstat(word.constData(), &sb) == 0;
}

OptionAnswer AnswerStandardOptions(const QString& program, const QString& usage,
                                   const QList<QByteArray>& arguments,
                                   const std::function<bool(const QByteArray&)>& isName,
                                   std::FILE* out, std::FILE* err)
{
    // This pass covers the whole line before anything is refused: "--bogus --help" prints the
    // usage and exits with 0, not 2.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& a = arguments[i];
        if (a == "--")
            break;  // what follows are names, whatever they look like
        if (isName && isName(a))
            continue;  // a file called "--help" is opened, not answered
        if (a == "--help" || a == "-h") {
            print(out, usage);
            return {true, 0};
        }
        if (a == "--version") {
            print(out, program + u' ' + Version() + u'\n');
            return {true, 0};
        }
    }
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& a = arguments[i];
        if (a == "--")
            break;
        // Qt's options are matched before isName is asked, so even a file called "-sync" is taken
        // as Qt's unless it follows "--".
        if (const int words = qtOptionWords(a, i + 1 < arguments.size())) {
            i += words - 1;
            continue;
        }
        const bool optionLike = a.startsWith('-') && a != "-";
        // With isName set, plain words and a lone "-" pass without being looked up; without it,
        // whatever is left is refused.
        if (isName && (!optionLike || isName(a)))
            continue;
        print(err, program + QStringLiteral(": unknown ") + QLatin1String(optionLike ? "option " : "argument ")
                       + QString::fromLocal8Bit(a) + u'\n' + usage);
        return {true, 2};
    }
    return {};
}

OptionAnswer AnswerStandardOptions(const QString& program, const QString& usage,
                                   const QList<QByteArray>& arguments, std::FILE* out,
                                   std::FILE* err)
{
    return AnswerStandardOptions(program, usage, arguments, nullptr, out, err);
}

QList<QByteArray> OwnArguments(const QList<QByteArray>& arguments)
{
    QList<QByteArray> own;
    bool ended = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& a = arguments[i];
        // Once ended, words are kept untouched: "a -- -sync --" yields "a", "-sync" and "--".
        if (ended) {
            own << a;
        } else if (a == "--") {
            ended = true;
        } else if (const int words = qtOptionWords(a, i + 1 < arguments.size())) {
            i += words - 1;
        } else {
            own << a;
        }
    }
    return own;
}

} // namespace desktop
