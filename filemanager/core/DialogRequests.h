#pragma once
// What the common dialogs (open, save, colour) are asked and answer, as UiPort carries
// them between clsCommonDialog and the windows.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class QWidget;

// What a file dialog is asked, in host paths.
struct FileDialogRequest {
    bool save = false;
    QString title;
    QStringList nameFilters;   // Qt's "desc (pat pat)"
    int filterIndex = 0;       // 0-based into nameFilters
    QString initDir;           // host folder to start in
    QString fileName;          // host path, or a bare name in initDir
    QString defaultExt;
    int flags = 0;
    QWidget* owner = nullptr;
};

// The system dialog's return value (0 cancelled or failed, 1 done) and its result.
struct FileDialogAnswer {
    int result = 0;
    int extendedError = 0;
    QString path;              // host path of the chosen file
};

struct ColorDialogRequest {
    QWidget* owner = nullptr;
    std::uint32_t color = 0;   // 0xBBGGRR
    std::array<std::uint32_t, 16> customColours{};
    int flags = 0;
};

struct ColorDialogAnswer {
    int result = 0;
    int extendedError = 0;
    std::uint32_t color = 0;
};
