#pragma once
// clsCommonDialog: the program's own small class around the open-file, save-file and
// colour dialogs. A caller sets properties, calls ShowOpen, ShowSave or ShowColor and
// reads the results; the program's paths are classic ("C:\DOCS\A.TXT") on both sides.
// The dialogs themselves run through UiPort, so that a test can answer them without a
// window.

#include "CommonDialogRules.h"
#include "core/DialogRequests.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class QWidget;
class UiPort;

class clsCommonDialog {
public:
    // The dialogs run through the window side, which answers them.
    explicit clsCommonDialog(UiPort& ui);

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

    UiPort& ui_;
    std::array<std::uint32_t, 16> customColours_;
    int apiReturn_ = 0;
    int extendedError_ = 0;
    int action_ = 0;
};

// The folder picker: answers a host folder, or "" when the user cancels.
using FolderPicker = std::function<QString(QWidget* owner, const QString& title)>;

// What UiPort::browseForFolder answers: the folder pick chose as a classic path without a
// trailing "\" (except at a drive root); "" when the user cancels. The window side
// passes its folder dialog as pick.
QString BrowseForFolder(QWidget* owner, const QString& title, const FolderPicker& pick);
