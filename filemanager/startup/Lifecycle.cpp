#include "Lifecycle.h"

#include "core/Helpers.h"
#include "Layout.h"
#include "core/VnState.h"
#include "settings/Settings.h"

#include "RegistryStore.h"
#include "platform/Env.h"
#include "platform/Fs.h"

#include <algorithm>
#include <cstdio>

bool TooSmallToLayOut(const VnState& st, int clientWidth, int clientHeight)
{
    return TooSmallForLayout(clientWidth, clientHeight, int(st.EntryWidth));
}

QString WindowPositionAtClose(const QString& current, const ClosingWindow& w)
{
    if (current == QLatin1String("Center"))
        return current;
    QString result;
    if (w.maximized) {
        result = QStringLiteral("Maximized");
    } else {
        const QRect& r = w.boundsTwips;
        result = QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    }
    if (w.minimized)
        result = QStringLiteral("Minimized");
    return result;
}

QRect CentredBoundsTwips(int screenWidth, int screenHeight)
{
    const int w = 640, h = 480;
    return QRect((screenWidth - w) / 2 * kTwipsPerPixel, (screenHeight - h) / 2 * kTwipsPerPixel,
                 w * kTwipsPerPixel, h * kTwipsPerPixel);
}

QRect FitOnScreen(const QRect& window, const QRect& screen, const QSize& minimum)
{
    if (screen.isEmpty())
        return window;
    QRect r = window;
    r.setWidth(std::max(std::min(r.width(), screen.width()), minimum.width()));
    r.setHeight(std::max(std::min(r.height(), screen.height()), minimum.height()));
    r.moveLeft(std::max(std::min(r.left(), screen.right() + 1 - r.width()), screen.left()));
    r.moveTop(std::max(std::min(r.top(), screen.bottom() + 1 - r.height()), screen.top()));
    return r;
}

void PrepareFolders(VnState& st)
{
    st.WindowsFolder = AddBackslash(platform::env::get(QStringLiteral("windir")));

    // "temp", else "tmp" (the platform falls back from one to the other); without either,
    // the platform offers a folder of this user only. The Windows folder and the program's
    // own folder lie in the installation, which every user may share, so they are no place
    // to clean up in: with no folder of our own there is none.
    const QString temp = platform::env::get(QStringLiteral("temp"));
    st.TempFolder = temp.isEmpty() ? QString() : AddBackslash(temp);
    if (st.TempFolder.isEmpty())
        std::fprintf(stderr, "vandor: no temporary folder of this user's own could be made or used"
                             " (one there may be a link, another user's or open to others);"
                             " vn*.tmp files are not cleaned up\n");

    st.ActivePanel = 1;
    const QString here = AddBackslash(platform::fs::currentFolder());
    for (int p : {1, 2}) {
        st.Panel[p].PanelDrive = here.left(1).toUpper();
        st.Panel[p].PanelPath = here;
    }
}

void DeleteTempFiles(const VnState& st)
{
    if (st.TempFolder.isEmpty())
        return;
    try {
        platform::fs::removeMatching(st.TempFolder + QStringLiteral("vn*.tmp"));
    } catch (...) {
        // A temporary file that will not go is tried again at the next exit.
    }
}

void UnloadState(VnState& st)
{
    DeleteTempFiles(st);
    st.S.EntryWidth = st.EntryWidth;
    if (SaveSettings(st))
        return;
    // The window is going away; the terminal it was started from hears why nothing was kept.
    const QString why = st.SettingsUnread
        ? QStringLiteral("they could not be read at start-up, so the stored ones are left as they were")
        : registry::lastFailure();
    std::fprintf(stderr, "vandor: the settings were not saved to %s: %s\n",
                 qPrintable(registry::storePath()), qPrintable(why));
}
