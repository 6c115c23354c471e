#pragma once
// The settings schema: one text variable per stored value below Software\Vandor, named
// like the value. Loading and saving it is settings/Settings.h's.

#include <QString>

struct Settings {
    // General
    QString Path, ShowFileDateTime, ShowHiddenFiles, SlideMenu, InsMovesDown, MenuAnimation,
        GraphicViewerAnimation, QuickPicturePreview, ShowUnderCursor, ShowTipsAtStartUp,
        SingleClick, ItemGradientFill, ShowRefresh, WindowPosition, Pattern, Sort, ReverseSort,
        PlaySound, ClearReadOnly, EntryWidth, ShowInfo, GradientFillPanels, Font, FontItalic,
        FontSize, SelectFolders;
    QString DeleteToTrash;   // "Yes": F8 and Delete move to the desktop's Trash
    // Paths
    QString MediaPlayer, GraphicEditor, TextEditor, BackGroundPicture, UseTextEditor;
    // Alarms (ShowClock, AlarmEnabled and AlarmTime are held by the clock and the bell)
    QString ShowSeconds, AlarmSound, AlarmMsg;
    // Colors
    QString TitleBar, Cursor, Panels, UsedSpace, FreeSpace, Filename, SelectedFilename;
};

inline const QString kVandorKey = QStringLiteral("Software\\Vandor");
