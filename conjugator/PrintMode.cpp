/*
 * Turns a command line into the printed forms of one verb, or into an error text and an exit code.
 * IsPrintMode decides whether the arguments belong here; RunPrintMode then sorts them into flags
 * and verbs, lets IsConjugatable judge the verb and prints the tenses in a fixed order. Each check
 * comes before the first form is written, so a script gets the whole list or none of it.
 */
#include "PrintMode.h"

#include "CVerb.h"
#include "Conjugation.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const char usage[] = "usage: Flexor [--print [--sein] VERB | --help | --version]\n"
                     "  --print VERB  print the forms the window shows for VERB, one a line:\n"
                     "                present (5), imperative (3), simple past (5), perfect (5)\n"
                     "  --sein        form the perfect with sein instead of haben\n"
                     "  --version     the program's name and version\n"
                     "  without arguments the window opens\n";

int usageError(std::ostream& err, const QString& message)
{
    err << "Flexor: " << message.toStdString() << "\n" << usage;
    return 2;
}

// One form a line: a line break inside the verb would add lines and break that promise.
bool holdsControl(const QString& text)
{
    for (const QChar c : text) {
        // Line feed, carriage return and tab are Other_Control; U+2028 and U+2029 break lines too
        // but have categories of their own.
        const auto category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

void printLines(std::ostream& out, const auto& texts)
{
    for (const QString& text : texts)
        out << text.toUtf8().toStdString() << '\n';
}

} // namespace

bool IsConjugatable(const QString& text)
{
    CVerb verb;
    verb.SetInfinitiv(text);
    const QString& infinitive = verb.Infinitiv();
    if (infinitive.isEmpty() || verb.Stem().isEmpty())
        return false;
    // The ending alone is not enough: "rad fahren" ends in -en, yet it fails here at its blank.
    for (const QChar c : infinitive)
        if (!((c >= u'a' && c <= u'z') || c == u'ä' || c == u'ö' || c == u'ü' || c == u'ß'))
            return false;
    return true;
}

bool IsPrintMode(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return false;
    for (const QString& a : arguments)
        if (a == u"--print"_s || a == u"--sein"_s || a == u"--help"_s)
            return true;
    // Without one of our options the first argument decides: "-platform" gives false, while
    // "machen" or "--foo" gives true and ends in a usage error.
    const QString& first = arguments.front();
    return !(first.startsWith(u'-') && !first.startsWith(u"--"_s));
}

int RunPrintMode(const QStringList& arguments, std::ostream& out, std::ostream& err)
{
    bool print = false;
    bool sein = false;
    bool optionsEnded = false;
    QStringList verbs;
    // Read left to right, so "--help --foo" prints the usage and returns 0, while "--foo --help"
    // returns 2.
    for (const QString& a : arguments) {
        if (optionsEnded || !a.startsWith(u'-')) {
            verbs.append(a);
        } else if (a == u"--"_s) {
            optionsEnded = true;  // a verb that starts with "-" follows
        } else if (a == u"--print"_s) {
            print = true;
        } else if (a == u"--sein"_s) {
            sein = true;
        } else if (a == u"--help"_s) {
            out << usage;
            return 0;
        } else {
            return usageError(err, u"unknown option "_s + a);
        }
    }
    if (!print)
        return usageError(err, u"nothing to do without --print"_s);
    if (verbs.isEmpty())
        return usageError(err, u"--print needs a verb"_s);
    if (verbs.size() > 1)
        return usageError(err, u"--print takes one verb, not "_s + QString::number(verbs.size()));
    // Has to come before IsConjugatable, which judges the trimmed text and would let "machen" with
    // a line feed at its end pass.
    if (holdsControl(verbs.front()))
        return usageError(err, u"a verb cannot hold a line break or another control character"_s);

    if (!IsConjugatable(verbs.front())) {
        err << "Flexor: \"" << verbs.front().toStdString()
            << "\" is not a German infinitive Flexor can conjugate: one word of letters"
               " ending in -en, -ern or -eln\n";
        return 1;
    }

    const ConjugationTable table = ConjugateText(verbs.front(), sein);
    printLines(out, table.Prasens);
    printLines(out, table.Imperativ);
    printLines(out, table.Imperfekt);
    printLines(out, table.Perfekt);
    // Flushed first, so that a failed write, as on a full disk, shows in the stream's state before
    // the exit code is chosen.
    out.flush();
    return out ? 0 : 1;
}
