#pragma once
// clsCommonDialog: the program's own small class around the open-file, save-file and
// colour dialogs. A caller sets properties, calls ShowOpen, ShowSave or ShowColor and
// reads the results; the program's paths are classic ("C:\DOCS\A.TXT") on both sides.
// The dialogs themselves run through a CommonDialogRunner, Qt's by default, so that a
// test can answer them without a window.

#include "CommonDialogRules.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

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

struct CommonDialogRunner {
    std::function<FileDialogAnswer(const FileDialogRequest&)> runFile;
    std::function<ColorDialogAnswer(const ColorDialogRequest&)> runColor;
};

// Qt's non-native file and colour dialogs, modal to the owner.
CommonDialogRunner QtCommonDialogRunner();

class clsCommonDialog {
public:
    explicit clsCommonDialog(CommonDialogRunner runner = QtCommonDialogRunner());

    QString DialogTitle;
    QString Filter;
    int FilterIndex = 0;
    QString FileName;
    QString FileTitle;
    QString InitDir;
    QString DefaultExt;
    int flags = 0;
    int MaxFileSize = 0;
    QWidget* hdc = nullptr;     // the owner window, despite the name
    std::uint32_t Color = 0;    // 0xBBGGRR
    bool CancelError = false;
    bool Cancelled = false;

    int APIReturn() const { return apiReturn_; }
    int ExtendedError() const { return extendedError_; }
    int Action() const { return action_; }
    const std::array<std::uint32_t, 16>& CustomColours() const { return customColours_; }

    void ShowOpen() { showFile(false); }
    void ShowSave() { showFile(true); }
    void ShowColor();

private:
    void showFile(bool save);
    FileDialogRequest fileRequest(bool save) const;

    CommonDialogRunner runner_;
    std::array<std::uint32_t, 16> customColours_;
    int apiReturn_ = 0;
    int extendedError_ = 0;
    int action_ = 0;
};

// The folder picker: answers a host folder, or "" when the user cancels.
using FolderPicker = std::function<QString(QWidget* owner, const QString& title)>;
FolderPicker QtFolderPicker();

// The chosen folder as a classic path without a trailing "\" (except at a drive root);
// "" when the user cancels.
QString BrowseForFolder(QWidget* owner, const QString& title,
                        const FolderPicker& pick = QtFolderPicker());
