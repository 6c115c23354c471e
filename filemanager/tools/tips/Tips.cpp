/*
 * Keeps the hints as plain C strings and hands them out as one shared list of Qt strings, built on
 * first use. Stepping works on 1-based numbers rather than list indexes, so a caller subtracts 1
 * before it looks a hint up. The number of hints is read from the list each time, and the choice
 * of the first hint goes through the same step as the move to the next one, which keeps both
 * within the same range. No position is stored here: the caller holds the current number and
 * passes it in.
 */
#include "Tips.h"

#include <cmath>

namespace {
// The order here is the order in which the hints are stepped through. A hint can be added or
// removed without touching the functions below, as they take the count from the list built out of
// this array. The texts are read as Latin-1, so a character outside that set would come out as
// several wrong ones. The tip window measures each entry, so a longer text also makes that window
// taller.
const char* const kTips[] = {
    "you can select/deselect all files by Ctrl+NumPad[+] and Ctrl+NumPad[-].",
    "you can invert file selection by pressing NumPad *.",
    "clicking on the blank area of the panel and dragging selects an adjacent rectangular group of files",
    "you can view file information or change its attributes by pressing F12 or 'properties' button on Win 95 keyboards.",
    "a file or folder can be renamed by pressing Shift+F6 or clicking Shift+Left Mouse button.",
    "you can set alarm options and date/time by right-clicking the clock in the titlebar.",
    "you can create your own 'shortcut menu' in Menu -> Edit Menu (similar to Start Menu in Windows 95).",
    "you can find many useful tools in Utilities.",
    "you can change the font for file names in Settings -> Colors.",
    "you can enable/disable alarm by double-clicking the clock.",
    "pressing BackSpace will move one directory level up (the same as 'cd ..' in MS-DOS).",
    "pressing Ctrl+\\ will move to the root of the current drive.",
    "by pressing F9 you can open a change directory tree.",
    "you can adjust single mouse click to do the same as double click.",
    "you can define which files to show by Filter command (F10).",
    "Vandor can sort files by name, by type, by size (bigger files first) and by date of creation (newer files first).",
    "Vandor also supports 'special' sort (Files are sorted by groups, i. e. executables, graphic, sound, text and archive files are ahead of others).",
    "Shift+F4 creates a new text file.",
    "you can change Vandor colors in Settings -> Settings -> Colors.",
    "if filename is too long and doesn't fit the column, you can rest mouse pointer over it and full filename will be shown.",
    "you can resize filename columns. Just move the mouse to the edge of the leftmost column in the panel until the cursor becomes a horizontal resize arrow, then left click and drag.",
    "if you need to know how much space one or several folders occupy, select them and press F3.",
    "you can play WAV and MID files using internal Vandor Sound player (It can be minimized while you do something else).",
    "you can play audio CDs using Sound Player. Just open one of the .cda files on the compact disk and it will play as a usual music file.",
    "pressing BackSpace in Sound Player minimizes it.",
    "you can view pictures of the following types: BMP, JPG, GIF, WMF, EMF, RLE, ICO, CUR by simply pressing Enter.",
    "if you're too lazy to press Enter to view a graphic file, just rest the mouse pointer over it ('Preview pictures under cursor' in Settings must be enabled).",
    "you can find interesting functions by right clicking the picture while viewing.",
    "if viewed picture doesn't fit the screen you can scroll it either using left mouse button or arrow keys.",
    "you can convert graphic files to bitmaps using Vandor viewer.",
    "you can turn off graphic viewer animation to speed up picture display.",
    "you can run associated Windows editor by pressing F4 (it also opens folders).",
    "you can edit system files by clicking System files in Utilities menu.",
    "you can drag files to another panel, command line or to the keybar.",
    "you can drag files to other applications or to the Recycle Bin, and you can drag files from other applications to Vandor",
    "in Settings -> Paths you can select Vandor background picture.",
    "by typing 'Desktop' in Settings -> Paths -> Background you can set your Windows wallpaper as a background for Vandor window.",
    "you can find a file in current directory by holding Alt and typing some first letters.",
    "you can resize panels by dragging vertical separator bar.",
    "Warning! Vandor deletes files directly, bypassing Recycle Bin. To move file(s) to the Recycle Bin, select them and drag.",
    "pressing PRINT SCREEN copies to clipboard an image of the entire desktop.",
    "you can resize file search list box by pulling Find File window edge down.",
    "Vandor looks better with at least HiColor resolution (TrueColor recommended).",
    "you can change Vandor sound scheme: VNS1.WAV is a 'click' sound, VNS2.WAV is a 'menu pull-down' sound. Experiment!",
    "clicking Ctrl+left button on drive selection button opens corresponding folder.",
    "you can quickly change drives by pressing Ctrl+Left arrow and Ctrl+Right arrow.",
    "you can change volume label for the specified drive by moving the mouse over it in Properties.",
    "while in menu, you can press a letter key and the nearest menu item beginning with this letter will become active (The same system works in Settings).",
    "you can use Fast Folders menu (Alt+F8) to move quickly to commonly used folders. Right clicking on the folder name above the panel will popup a list of defined folders.",
    "double-clicking on a folder name in Fast Folders dialog enables you to change it.",
    "Ctrl+P makes active the command line, and Ctrl+SpaceBar pops up a list of recent Run commands.",
    "you can always get help about the active window by pressing F1. If there is a question mark in the titlebar then just click it and then click an item you are interested in.",
    "pressing Ctrl+Up arrow maximizes or restores Vandor window, pressing Ctrl+Down arrow minimizes it.",
};
} // namespace

// The static local is filled by the lambda on the first call, and later calls return the same
// list. The language runs such an initialiser once even if two threads arrive together. Callers
// get a reference to the shared list, so no copy is made unless they ask for one.
const QStringList& TipTexts()
{
    static const QStringList tips = [] {
        QStringList out;
        // The + binds before the <<, so the blanks and the text are joined first and enter the
        // list as one string.
        for (const char* t : kTips)
            out << QStringLiteral("    ") + QString::fromLatin1(t);
        return out;
    }();
    return tips;
}

// Wraps by comparing with the count: with 53 hints, 52 leads to 53 and 53 leads to 1. Passing 0
// gives 1, which FirstTip relies on, and a number beyond the end also comes back to 1. There is no
// lower check, so a negative number other than -1 stays below 1.
int NextTip(int current)
{
    const int next = current + 1;
    return next > int(TipTexts().size()) ? 1 : next;
}

// For a random number in [0, 1) the start lies between 0 and count - 1, and the step through
// NextTip moves that to 1 up to count. With 53 hints, 0 gives start 0 and tip 1; 0.5 gives
// floor(25.5) + 1 = 26 and tip 27; 0.999 gives start 52 and tip 53.
int FirstTip(double random)
{
    const int count = int(TipTexts().size());
    const int start = int(std::floor(random * count - 1)) + 1;
    return NextTip(start);
}
