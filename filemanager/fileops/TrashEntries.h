#pragma once
// Deleting to the desktop's Trash (DeleteToTrash on): what F8, the Delete key
// and a drop on "Delete" do then, and what Shift+Delete does instead (delete for good).

#include <QString>

struct Settings;
class UiPort;

// Whether a delete goes to the Trash: the setting is on and it is not a delete for good.
bool GoesToTrash(const Settings& s, bool forGood);

enum class TrashStep { Trashed, DeleteForGood, Keep, Cancel };
// Moves the entry (a classic path) to the Trash. Where it cannot be trashed the user is
// asked whether to delete it permanently instead (Yes: DeleteForGood, No: Keep, Cancel).
TrashStep TrashOrAsk(UiPort& ui, const QString& path);
// The same on a file job's thread, its question through the job.
class FileJob;
TrashStep TrashOrAsk(FileJob& job, const QString& path);

// The question before the delete of several entries in a folder, or of one entry.
QString TrashQuestion(const QString& files, const QString& folder);
QString TrashQuestion(const QString& path);
