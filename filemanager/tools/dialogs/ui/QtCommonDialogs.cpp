/*
 * Runs Qt's file, colour and folder dialogs and turns their outcome into answers. Each of the
 * three functions builds its dialog on the stack, sets it up from its arguments, blocks in exec()
 * until the user closes it and returns an empty answer on cancel. No state is kept here between
 * calls, but the custom colours live on in QColorDialog itself.
 */
#include "QtCommonDialogs.h"

#include "tools/dialogs/CommonDialogRules.h"

#include "platform/Fs.h"

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>

namespace {
QColor toQColor(std::uint32_t c)
{
    // Red sits in the lowest byte: 0x0080FF gives red 255, green 128 and blue 0.
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

std::uint32_t fromQColor(const QColor& c)
{
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8
           | std::uint32_t(c.blue()) << 16;
}

} // namespace

FileDialogAnswer QtFileDialog(const FileDialogRequest& r)
{
    QFileDialog dialog(r.owner, r.title);   // an empty title keeps Qt's "Open"/"Save As"
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);   // the description says it all
    dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!r.save && (r.flags & ofn::FileMustExist) ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
    if (r.flags & ofn::NoDereferenceLinks)
        dialog.setOption(QFileDialog::DontResolveSymlinks);
    // Qt asks before overwriting unless told not to, so the option is set when the flag is
    // missing.
    if (r.save && !(r.flags & ofn::OverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // There is no read-only box to hide (ofn::HideReadOnly).
    if (!r.nameFilters.isEmpty()) {
        // The list has to be set before one of its entries can be selected. For an index outside
        // the list value() gives an empty string.
        dialog.setNameFilters(r.nameFilters);
        dialog.selectNameFilter(r.nameFilters.value(r.filterIndex));
    }
    if (!r.initDir.isEmpty())
        dialog.setDirectory(r.initDir);
    if (!r.fileName.isEmpty())
        dialog.selectFile(r.fileName);
    dialog.setDefaultSuffix(r.defaultExt);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {1, 0, dialog.selectedFiles().constFirst()};
}

ColorDialogAnswer QtColorDialog(const ColorDialogRequest& r)
{
    QColorDialog dialog(r.owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // setCustomColor is static: the colours are shared by the program's QColorDialogs and stay set
    // after this one closes.
    for (int i = 0; i < int(r.customColours.size()); ++i)
        QColorDialog::setCustomColor(i, toQColor(r.customColours[size_t(i)]));
    dialog.setCurrentColor(toQColor(r.color));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {1, 0, fromQColor(dialog.selectedColor())};
}
QString QtFolderDialog(QWidget* owner, const QString& title)
{
    // A window title holds one line.
    QString caption = title;
    // The pair goes first; otherwise "\r\n" would leave two spaces instead of one.
    caption.replace(QLatin1String("\r\n"), QLatin1String(" "));
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    caption.replace(QLatin1Char('\r'), QLatin1Char(' '));
    QFileDialog dialog(owner, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    // When the current folder cannot be had, the dialog still opens, in the folder Qt chooses.
    try {
        dialog.setDirectory(QFile::decodeName(
            platform::fs::hostPath(platform::fs::currentFolder())));
    } catch (const platform::Error&) {
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
