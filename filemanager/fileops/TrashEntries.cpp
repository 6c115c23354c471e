/*
 * Tries to move an entry to the desktop's Trash and, when that fails, turns the user's answer into
 * the step the caller has to take. Both TrashOrAsk overloads run the same template and differ only
 * in who puts the question, the window's UiPort or the file job. Nothing is deleted for good here:
 * DeleteForGood just tells the caller that the user agreed to it.
 */
#include "TrashEntries.h"

#include "FileJob.h"

#include "core/UiPort.h"
#include "core/Settings.h"
#include "platform/Trash.h"

bool GoesToTrash(const Settings& s, bool forGood)
{
    return !forGood && s.DeleteToTrash;
}

namespace {

// Where nothing could be trashed, only the user may have it deleted: ask answers.
template <class Ask>
TrashStep trashOrAsk(const QString& path, const Ask& ask)
{
    const platform::trash::Outcome o = platform::trash::moveToTrash(path);
    if (o.trashed)
        return TrashStep::Trashed;
    // Nothing moved: the entry is where it was, and only the user may have it deleted.
    const MsgResult r = ask(path + QStringLiteral(" cannot be moved to the Trash (") + o.failure
                                + QStringLiteral("). Delete it permanently?"),
                            QStringLiteral("Cannot move to the Trash"));
    if (r == MsgResult::Yes)
        return TrashStep::DeleteForGood;
    // Any answer other than Yes or Cancel counts as Keep, so an unexpected result leaves the entry
    // alone.
    return r == MsgResult::Cancel ? TrashStep::Cancel : TrashStep::Keep;
}

} // namespace

TrashStep TrashOrAsk(UiPort& ui, const QString& path)
{
    return trashOrAsk(path, [&](const QString& text, const QString& title) {
        return ui.messageBox(text, title, MsgButtons::YesNoCancel, MsgIcon::Question);
    });
}

TrashStep TrashOrAsk(FileJob& job, const QString& path)
{
    return trashOrAsk(path, [&](const QString& text, const QString& title) {
        return job.ask(text, title, MsgButtons::YesNoCancel, MsgIcon::Question);
    });
}

QString TrashQuestion(const QString& files, const QString& folder)
{
    return QStringLiteral("Sure to move ") + files + QStringLiteral(" in ") + folder
           + QStringLiteral(" to the Trash?");
}

QString TrashQuestion(const QString& path)
{
    return QStringLiteral("Do you wish to move ") + path + QStringLiteral(" to the Trash?");
}
