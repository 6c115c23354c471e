/*
 * Turns a signal into a text picture of the window's state. The signal handler puts a byte into a
 * socket pair, a notifier on the other end wakes the window's thread, and that thread collects the
 * state and replaces the file. Arm has to come before Serve, which does nothing without the pair;
 * bytes sent between the two calls stay in the socket until the notifier reads them.
 */
#include "StateDump.h"

#include "Form1.h"
#include "panels/ui/PanelMouseHandler.h"
#include "core/VnState.h"
#include "fileops/WorkNotice.h"
#include "panels/PanelGrid.h"
#include "panels/Selection.h"
#include "settings/ui/SettingsDialog.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace statedump {
namespace {
// The handler writes to [1] and Serve reads from [0]; -1 means not armed.
int requestPipe[2] = {-1, -1};

void onRequest(int)
{
    // Only a byte into the pipe: the window thread does the writing.
    const char c = 1;
    // write may be called inside a signal handler; allocating strings or reading widgets there
    // could deadlock or see half-changed data.
    [[maybe_unused]] auto n = ::write(requestPipe[1], &c, 1);
}

QString clean(QString s)
{
    // A line break inside a name would otherwise start a false record: "a", newline, "b" comes out
    // as "a?b".
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('?');
    return s;
}

QString yesNo(bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); }

QByteArray describe(VnState& st, Form1& form)
{
    QString t;
    auto line = [&t](const QString& word, const QString& value) {
        t += word + QLatin1Char(' ') + clean(value) + QLatin1Char('\n');
    };
    line(QStringLiteral("active"), QString::number(st.ActivePanel));
    line(QStringLiteral("layer"), QString::number(st.Keys.Bar.layer));
    line(QStringLiteral("busy"), yesNo(st.busy() || st.ui().pointerBusy() || WorkNotice::current()));
    line(QStringLiteral("keypreview"), yesNo(st.Keys.KeyPreview));
    line(QStringLiteral("menu"), QString::number(st.Keys.Menus.OpenMenu));
    const QWidget* modal = QApplication::activeModalWidget();
    line(QStringLiteral("modal"), modal ? modal->windowTitle() : QString());
    const QWidget* focus = QApplication::focusWidget();
    line(QStringLiteral("focus"), focus ? QString::fromLatin1(focus->metaObject()->className()) : QString());
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->windowTitle().isEmpty())
            line(QStringLiteral("window"), w->windowTitle());
    const SettingsDialog* settings = form.settingsDialog();
    line(QStringLiteral("settings"),
         QString::number(settings && settings->isVisible() && !st.busy() ? settings->currentPage() : -1));
    line(QStringLiteral("trash"), st.S.DeleteToTrash.text());
    line(QStringLiteral("drag"), form.mouseHandler() ? form.mouseHandler()->dragState() : QStringLiteral("none"));
    for (int p : {1, 2}) {
        const PanelState& ps = st.Panel[std::size_t(p)];
        const auto& names = ps.Record.Names;
        line(QStringLiteral("panel"), QString::number(p));
        line(QStringLiteral("path"), ps.PanelPath);
        line(QStringLiteral("reading"), yesNo(ps.Reading));
        // The cursor is kept as a slot, so it is turned into an entry index first; an index
        // outside the names gives an empty value.
        const std::int64_t cursor = SlotEntry(st, p, ps.CursorSlot);
        line(QStringLiteral("cursor"),
             cursor >= 0 && std::size_t(cursor) < names.size() ? names[std::size_t(cursor)] : QString());
        line(QStringLiteral("frame"), QString::number(ps.View.FrameVisible ? ps.View.FrameSlot : -1));
        for (std::size_t e = 0; e < names.size(); ++e)
            if (st.Panel[p].isSelected(std::int64_t(e)))
                line(QStringLiteral("selected"), names[e]);
        if (!IsEmptyPanel(st, p))
            for (const QString& name : names)
                line(QStringLiteral("entry"), name);
        // Written once per panel, so a complete picture holds two of these.
        t += QStringLiteral("end\n");
    }
    return t.toUtf8();
}

void write(VnState& st, Form1& form)
{
    const char* where = std::getenv("VANDOR_STATE_FILE");
    if (!where || !*where)
        return;
    QSaveFile f(QFile::decodeName(where));
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(describe(st, form));
    f.commit();
}
} // namespace

void Arm()
{
    const char* where = std::getenv("VANDOR_STATE_FILE");
    if (!where || !*where || requestPipe[0] >= 0)
        return;
    // The pair exists before the handler is installed, so the handler cannot meet a descriptor of
    // -1.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, requestPipe) != 0)
        return;
    struct sigaction sa {};
    sa.sa_handler = onRequest;
    sigemptyset(&sa.sa_mask);
    // System calls interrupted by the signal resume where they can, instead of failing with EINTR
    // in code that knows nothing of it.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &sa, nullptr);
}

void Serve(VnState& st, Form1& form)
{
    if (requestPipe[0] < 0)
        return;
    // The form owns the notifier, so the notifier goes when the form does; st is held by reference
    // and must live as long.
    auto* notifier = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, &form);
    QObject::connect(notifier, &QSocketNotifier::activated, &form, [&st, &form] {
        // Several requests waiting are answered by one picture.
        char buf[64];
        // Takes up to 64 requests at once. With 70 waiting, 6 remain, the notifier fires again and
        // a second picture follows.
        [[maybe_unused]] auto n = ::recv(requestPipe[0], buf, sizeof buf, MSG_DONTWAIT);
        write(st, form);
    });
}
} // namespace statedump
