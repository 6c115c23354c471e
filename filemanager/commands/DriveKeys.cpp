#include "DriveKeys.h"

#include "KeyMap.h"
#include "core/KeyWindow.h"
#include "panels/DriveButtons.h"
#include "panels/InfoLine.h"
#include "panels/PanelListing.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include "platform/Fs.h"

namespace fs = platform::fs;

namespace {

int driveCount(const VnState& st)
{
    return int(st.DriveLetters.size());
}

// The bubble under drive button n of panel p: its right edge at the button's centre, its
// top 2 pixels below the button; the letter, and the volume label of a fixed disk or a
// CD-ROM that has one.
void showBubble(VnState& st, int p, int n)
{
    if (n < 1 || n > driveCount(st))
        return;
    const QChar letter = st.DriveLetters[n - 1];
    const QString type = DriveTypeCode(QString(letter));
    QString text = QString(letter) + QStringLiteral(": ");
    if (type == QLatin1String("3") || type == QLatin1String("5")) {
        const QString label = fs::volumeLabel(letter);
        if (!label.isEmpty())
            text += QLatin1Char('(') + label + QLatin1Char(')');
    }
    KeyWindow& w = keyWindow(st.ui());
    const QRect b = w.driveButtonRect(p, n);
    w.showDriveBubble(QPoint(b.left() + b.width() / 2, b.top() + b.height() + 2), text, type);
}

void endChooser(VnState& st)
{
    const int p = st.Keys.DriveChooser;
    KeyWindow& w = keyWindow(st.ui());
    if (p == 1 || p == 2)
        w.setDriveButtonBold(p, st.MarkedDrive[std::size_t(p)], false);
    w.hideDriveBubble();
    st.Keys.DriveChooser = 0;
}

// The chooser moves to the button one back or one forward, wrapping.
void walk(VnState& st, int step)
{
    const int p = st.Keys.DriveChooser;
    const int count = driveCount(st);
    if (count == 0)
        return;
    KeyWindow& w = keyWindow(st.ui());
    int& marked = st.MarkedDrive[std::size_t(p)];
    w.setDriveButtonBold(p, marked, false);
    marked += step;
    if (marked < 1)
        marked = count;
    if (marked > count)
        marked = 1;
    st.ui().driveMarksChanged();
    showBubble(st, p, marked);
    w.setDriveButtonBold(p, marked, true);
}

// The folder a drive shows when its button is pressed.
QString folderOnDrive(const VnState& st, int p, QChar letter)
{
    const PanelState& ps = st.Panel[std::size_t(p)];
    const PanelState& other = st.Panel[std::size_t(OtherPanel(p))];
    if (QString(letter) != ps.PanelDrive)
        return AddBackslash(fs::currentFolder(letter));
    // The panel's own drive: the other panel's folder there when it differs, else the root.
    if (other.PanelDrive == ps.PanelDrive && UpperCase(other.PanelPath) != UpperCase(ps.PanelPath))
        return other.PanelPath;
    return QString(letter) + QStringLiteral(":\\");
}

} // namespace

void StartDriveChooser(VnState& st, int p)
{
    if (p != 1 && p != 2)
        return;
    const int n = st.MarkedDrive[std::size_t(p)];
    keyWindow(st.ui()).setDriveButtonBold(p, n, true);
    showBubble(st, p, n);
    st.Keys.DriveChooser = p;
}

void DriveChooserKey(VnState& st, int key)
{
    const int p = st.Keys.DriveChooser;
    if (p != 1 && p != 2)
        return;
    switch (key) {
    case KeyLeft:
        walk(st, -1);
        return;
    case KeyRight:
        walk(st, +1);
        return;
    case KeyReturn: {
        const int n = st.MarkedDrive[std::size_t(p)];
        endChooser(st);
        PressDriveButton(st, p, n);
        return;
    }
    case KeyEscape:
        // The underline and the marked index stay on the button last moved to.
        endChooser(st);
        return;
    default:
        if (key >= KeyA && key <= KeyZ) {
            const int i = st.DriveLetters.indexOf(QChar(key));
            if (i < 0)
                return;
            endChooser(st);
            PressDriveButton(st, p, i + 1);
        }
        return;
    }
}

void StepDrive(VnState& st, int step)
{
    const int count = driveCount(st);
    if (count == 0)
        return;
    int n = st.MarkedDrive[std::size_t(st.ActivePanel)] + step;
    if (n < 1)
        n = count;
    if (n > count)
        n = 1;
    PressDriveButton(st, st.ActivePanel, n);
}

void PressDriveButton(VnState& st, int p, int n)
{
    if ((p != 1 && p != 2) || n < 1 || n > driveCount(st))
        return;
    KeyWindow& w = keyWindow(st.ui());
    PlayEventSound(st.S, QStringLiteral("MenuCommand"));
    w.focusPanel(st.ActivePanel);
    w.setDriveButtonBold(p, st.MarkedDrive[std::size_t(p)], false);
    w.hideDriveBubble();
    st.Keys.DriveChooser = 0;

    PanelState& ps = st.Panel[std::size_t(p)];
    const QChar letter = st.DriveLetters[n - 1];
    try {
        fs::setCurrentDrive(letter);
        QString folder = folderOnDrive(st, p, letter);
        try {
            fs::setCurrentFolder(folder);
        } catch (const platform::Error&) {
            // The folder last used there has gone: the drive's root, if the drive is ready.
            folder = QString(letter) + QStringLiteral(":\\");
            fs::setCurrentFolder(folder);
        }
        const bool otherDrive = QString(letter) != ps.PanelDrive;
        ps.PanelPath = AddBackslash(folder);
        if (otherDrive) {
            st.ui().showPrompt(p, QString());
            ps.PanelDrive = QString(letter);
            MarkDriveButtons(st, st.ui());
        }
        ReadPanel(st, p);
        st.ui().showPrompt(st.ActivePanel, QString());
    } catch (const platform::Error& e) {
        st.ui().showMessage(e.description(), false);
        MarkDriveButtons(st, st.ui());
    }
}
