#include "DriveKeys.h"

#include "KeyMap.h"
#include "core/KeyWindow.h"
#include "core/UiPort.h"
#include "panels/InfoLine.h"

#include "platform/Fs.h"

namespace fs = platform::fs;

namespace {

int driveCount(const DriveChooserParts& d)
{
    return int(d.letters.size());
}

// The bubble under drive button n of panel p: its right edge at the button's centre, its
// top 2 pixels below the button; the letter, and the volume label of a fixed disk or a
// CD-ROM that has one.
void showBubble(const DriveChooserParts& d, int p, int n)
{
    if (n < 1 || n > driveCount(d))
        return;
    const QChar letter = d.letters[n - 1];
    const QString type = DriveTypeCode(QString(letter));
    QString text = QString(letter) + QStringLiteral(": ");
    if (type == QLatin1String("3") || type == QLatin1String("5")) {
        const QString label = fs::volumeLabel(letter);
        if (!label.isEmpty())
            text += QLatin1Char('(') + label + QLatin1Char(')');
    }
    const QRect b = d.window.driveButtonRect(p, n);
    d.window.showDriveBubble(QPoint(b.left() + b.width() / 2, b.top() + b.height() + 2), text, type);
}

void endChooser(const DriveChooserParts& d)
{
    const int p = d.keys.DriveChooser;
    if (p == 1 || p == 2)
        d.window.setDriveButtonBold(p, d.marked[std::size_t(p)], false);
    d.window.hideDriveBubble();
    d.keys.DriveChooser = 0;
}

// The chooser moves to the button one back or one forward, wrapping.
void walk(const DriveChooserParts& d, int step)
{
    const int p = d.keys.DriveChooser;
    const int count = driveCount(d);
    if (count == 0)
        return;
    int& marked = d.marked[std::size_t(p)];
    d.window.setDriveButtonBold(p, marked, false);
    marked = NeighbourDrive(count, marked, step);
    d.ui.driveMarksChanged();
    showBubble(d, p, marked);
    d.window.setDriveButtonBold(p, marked, true);
}

} // namespace

void StartDriveChooser(const DriveChooserParts& d, int p)
{
    if (p != 1 && p != 2)
        return;
    const int n = d.marked[std::size_t(p)];
    d.window.setDriveButtonBold(p, n, true);
    showBubble(d, p, n);
    d.keys.DriveChooser = p;
}

int DriveChooserKey(const DriveChooserParts& d, int key)
{
    const int p = d.keys.DriveChooser;
    if (p != 1 && p != 2)
        return 0;
    switch (key) {
    case KeyLeft:
        walk(d, -1);
        return 0;
    case KeyRight:
        walk(d, +1);
        return 0;
    case KeyReturn: {
        const int n = d.marked[std::size_t(p)];
        endChooser(d);
        return n;
    }
    case KeyEscape:
        // The underline and the marked index stay on the button last moved to.
        endChooser(d);
        return 0;
    default:
        if (key >= KeyA && key <= KeyZ) {
            const int i = int(d.letters.indexOf(QChar(key)));
            if (i < 0)
                return 0;
            endChooser(d);
            return i + 1;
        }
        return 0;
    }
}

void EndDriveChooser(const DriveChooserParts& d, int p)
{
    d.window.setDriveButtonBold(p, d.marked[std::size_t(p)], false);
    d.window.hideDriveBubble();
    d.keys.DriveChooser = 0;
}

int NeighbourDrive(int count, int marked, int step)
{
    if (count == 0)
        return 0;
    int n = marked + step;
    if (n < 1)
        n = count;
    if (n > count)
        n = 1;
    return n;
}
