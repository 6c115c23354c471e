// Lossless host names: bytes <-> display text, and the classic wildcard match.
#include "FsInternal.h"

#include <dirent.h>
#include <fcntl.h>

namespace platform::fs {

namespace {

constexpr char16_t kEscapeBase = 0xF000;

bool classicForbidden(char32_t c)
{
    return c < 0x20 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"'
        || c == '<' || c == '>' || c == '|';
}

// Length of the valid UTF-8 sequence at s[i] and its code point; 0 when invalid.
int decodeOne(const QByteArray& s, qsizetype i, char32_t* out)
{
    const auto b = [&](qsizetype k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int len;
    char32_t cp;
    if (c < 0x80) { *out = c; return 1; }
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
    else return 0;
    if (i + len > s.size()) return 0;
    for (int k = 1; k < len; ++k) {
        const unsigned char cc = b(i + k);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not valid UTF-8.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))
        || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    *out = cp;
    return len;
}

} // namespace

namespace {

QString decode(const QByteArray& host, bool escapeForbidden)
{
    // Never more UTF-16 units than bytes; written in place, as this runs once per listed name.
    QString out(host.size(), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    qsizetype k = 0;
    for (qsizetype i = 0; i < host.size();) {
        const unsigned char c = static_cast<unsigned char>(host[i]);
        if (c < 0x80) {
            o[k++] = (escapeForbidden && classicForbidden(c)) ? char16_t(kEscapeBase + c) : char16_t(c);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const int len = decodeOne(host, i, &cp);
        // Real characters of the escape range are escaped too, so the mapping stays
        // reversible.
        if (len == 0 || (cp >= kEscapeBase && cp <= kEscapeBase + 0xFF)) {
            const int n = len == 0 ? 1 : len;
            for (int b = 0; b < n; ++b)
                o[k++] = char16_t(kEscapeBase + static_cast<unsigned char>(host[i + b]));
            i += n;
        } else {
            if (QChar::requiresSurrogates(cp)) {
                o[k++] = QChar::highSurrogate(cp);
                o[k++] = QChar::lowSurrogate(cp);
            } else {
                o[k++] = char16_t(cp);
            }
            i += len;
        }
    }
    out.truncate(k);
    return out;
}

} // namespace

QString displayName(const QByteArray& host)
{
    return decode(host, true);
}

QString detail::decodeLossless(const QByteArray& bytes)
{
    return decode(bytes, false);
}

QByteArray hostName(const QString& display)
{
    QByteArray out;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < display.size(); ++i) {
        const char16_t c = display[i].unicode();
        if (c >= kEscapeBase && c <= kEscapeBase + 0xFF) {
            out += display.mid(runStart, i - runStart).toUtf8();
            out += char(c - kEscapeBase);
            runStart = i + 1;
        }
    }
    out += display.mid(runStart).toUtf8();
    return out;
}

namespace {

bool textMatch(const QString& p, const QString& n)
{
    return detail::globMatch(p, std::size_t(n.size()), [&n](std::size_t i) { return n[qsizetype(i)]; });
}

} // namespace

bool wildcardMatch(const QString& pattern, const QString& name)
{
    return detail::foldedWildcardMatch(pattern.toCaseFolded(), name.toCaseFolded());
}

bool detail::foldedWildcardMatch(const QString& p, const QString& n)
{
    if (textMatch(p, n)) return true;
    // A trailing ".*" also matches a name without an extension ("*.*" lists "README").
    if (p.endsWith(u".*") && !n.contains(u'.'))
        return textMatch(p.left(p.size() - 2), n);
    return false;
}

namespace detail {

QByteArray join(const QByteArray& folder, const QByteArray& name)
{
    if (folder.endsWith('/')) return folder + name;
    return folder + '/' + name;
}

QByteArray matchName(const QByteArray& folder, const QString& name)
{
    const QByteArray exact = hostName(name);
    struct stat st;
    const int fd = heldFolderFd(folder);
    if (fd >= 0 ? ::fstatat(fd, exact.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
                : ::lstat(join(folder, exact).constData(), &st) == 0)
        return exact;
    QByteArray indexed;
    if (targetFolderMatch(folder, name, &indexed)) return indexed;
    DIR* d = ::opendir(folder.constData());
    if (!d) return {};
    QByteArray found;
    int count = 0;
    while (dirent* e = ::readdir(d)) {
        const QByteArray entry(e->d_name);
        if (entry == "." || entry == "..") continue;
        if (displayName(entry).compare(name, Qt::CaseInsensitive) == 0) {
            found = entry;
            ++count;
        }
    }
    ::closedir(d);
    // Several spellings that differ only in case: none of them is chosen by guess.
    return count == 1 ? found : QByteArray();
}

} // namespace detail
} // namespace platform::fs
