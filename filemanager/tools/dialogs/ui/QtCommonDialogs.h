#pragma once
// Qt's non-native file, colour and folder dialogs, modal to the request's owner: what the
// real window side answers clsCommonDialog and BrowseForFolder with.

#include "core/DialogRequests.h"

#include <QString>

class QWidget;

FileDialogAnswer QtFileDialog(const FileDialogRequest& request);
ColorDialogAnswer QtColorDialog(const ColorDialogRequest& request);
// A host folder, or "" when the user cancels.
QString QtFolderDialog(QWidget* owner, const QString& title);
