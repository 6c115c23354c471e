/*
 * Runs the file, colour and folder dialogs for a program that names files by drive letter and
 * backslash, while the dialogs work with host paths. toHost() translates the requests and
 * toClassic() the answers; the dialogs themselves are run by the UiPort or by the picker the
 * caller passes. The outcome of a file or colour dialog is left in the object's fields, where the
 * caller reads it afterwards.
 */
#include "CommonDialog.h"

#include "core/UiPort.h"

#include "platform/Fs.h"

#include <QFile>

namespace {
QString toHost(const QString& classic)
{
    return QFile::decodeName(platform::fs::hostPath(classic));
}

QString toClassic(const QString& host)
{
    return platform::fs::classicPath(QFile::encodeName(host));
}

// Without a backslash lastIndexOf() gives -1, so mid(0) returns the whole text.
QString afterLastBackslash(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
}
} // namespace

clsCommonDialog::clsCommonDialog(UiPort& ui)
    : ui_(ui), customColours_(DefaultCustomColours())
{
}

FileDialogRequest clsCommonDialog::fileRequest(bool save) const
{
    FileDialogRequest r;
    r.save = save;
    r.title = DialogTitle;
    r.nameFilters = NameFilters(ParseDialogFilter(Filter));
    r.filterIndex = NameFilterIndex(FilterIndex, int(r.nameFilters.size()));
    r.flags = flags;
    r.owner = hdc;
    r.defaultExt = DefaultExt.startsWith(QLatin1Char('.')) ? DefaultExt.mid(1) : DefaultExt;

    // A folder the drive table cannot map leaves the start to the dialog, as the system
    // dialog does with a folder that does not exist.
    try {
        r.initDir = toHost(InitDir.isEmpty() ? platform::fs::currentFolder() : InitDir);
    } catch (const platform::Error&) {
    }

    // A name with a backslash or colon is mapped as a path; if that fails, only its last part is
    // offered, so "X:\a\b.txt" leaves "b.txt". A bare name has no folder to map.
    const QString initial = CutToBuffer(FileName, FileBufferSize(MaxFileSize));
    if (initial.contains(QLatin1Char('\\')) || initial.contains(QLatin1Char(':'))) {
        try {
            r.fileName = toHost(initial);
        } catch (const platform::Error&) {
            r.fileName = QFile::decodeName(platform::fs::hostName(afterLastBackslash(initial)));
        }
    } else {
        r.fileName = QFile::decodeName(platform::fs::hostName(initial));
    }
    return r;
}

// Result 1 is a chosen file, 0 a cancel, and others bring an error code. FileName and FileTitle
// change only for a file that has a drive path, so after a cancel they still hold the earlier
// values.
void clsCommonDialog::showFile(bool save)
{
    apiReturn_ = 0;
    extendedError_ = 0;
    try {
        const FileDialogAnswer answer = ui_.runFileDialog(fileRequest(save));
        apiReturn_ = answer.result;
        Cancelled = false;
        if (answer.result == 0) {
            Cancelled = true;
        } else if (answer.result == 1) {
            const QString classic = toClassic(answer.path);
            if (classic.isEmpty()) {
                // Outside every drive: the program could not name the file.
                apiReturn_ = 0;
                extendedError_ = fnerr::InvalidFileName;
                Cancelled = true;
            } else {
                FileName = classic;
                FileTitle = afterLastBackslash(classic);
            }
        } else {
            extendedError_ = answer.extendedError;
        }
    } catch (...) {
        // A failed call must not read as a chosen file.
        Cancelled = true;
    }
}

void clsCommonDialog::ShowColor()
{
    action_ = 3;
    apiReturn_ = 0;
    extendedError_ = 0;
    ColorDialogRequest r;
    r.owner = hdc;
    r.color = Color;
    r.customColours = customColours_;   // a copy: the user's changes are not kept
    r.flags = flags;
    Cancelled = false;
    try {
        const ColorDialogAnswer answer = ui_.runColorDialog(r);
        // Unlike in showFile(), a cancelled dialog sets Cancelled only when CancelError is on; the
        // colour stays as it was.
        apiReturn_ = answer.result;
        if (answer.result == 1)
            Color = answer.color;
        else if (answer.result != 0)
            extendedError_ = answer.extendedError;
        else if (CancelError)
            Cancelled = true;
    } catch (...) {
    }
}

// An empty answer from the picker is passed on as an empty string without being translated.
QString BrowseForFolder(QWidget* owner, const QString& title, const FolderPicker& pick)
{
    const QString host = pick(owner, title);
    if (host.isEmpty())
        return {};
    return FolderAnswer(toClassic(host));
}
