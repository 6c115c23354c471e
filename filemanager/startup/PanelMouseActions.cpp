/*
 * Connects the panels' mouse handling to the file operations: one object implements the
 * PanelMouseActions interface by forwarding to free functions that work on the shared VnState. On
 * the way it translates between Qt's drop actions and the DropCopy, DropMove and DropNone effects
 * those functions use. A drag leaving a panel begins in dragData and is completed by dragEnded
 * with the action reported for it.
 */
#include "PanelMouseActions.h"

#include "fileops/DragDrop.h"
#include "fileops/FileOps.h"
#include "tools/opening/OpenByType.h"

#include <QMimeData>

namespace {

// Copy and move are carried over and anything else is dropped: copy plus link gives DropCopy, a
// link alone gives 0.
int offeredEffects(Qt::DropActions actions)
{
    return (actions & Qt::CopyAction ? DropCopy : 0) | (actions & Qt::MoveAction ? DropMove : 0);
}

// Takes a single effect; both bits together match neither comparison and give IgnoreAction.
Qt::DropAction actionOf(int effect)
{
    return effect == DropMove ? Qt::MoveAction : effect == DropCopy ? Qt::CopyAction : Qt::IgnoreAction;
}

int effectOf(Qt::DropAction action)
{
    return action == Qt::MoveAction ? DropMove : action == Qt::CopyAction ? DropCopy : DropNone;
}

class FileManagerMouseActions final : public PanelMouseActions {
public:
    explicit FileManagerMouseActions(VnState& st) : st_(st) {}

    void open(const QString& name) override { OpenByType(st_, name); }
    void renameCursorEntry() override { RenameEntry(st_); }
    std::unique_ptr<QMimeData> dragData(int p, std::int64_t slot) override
    {
        // With no files to drag the result is null rather than an empty QMimeData.
        const std::vector<QString> files = StartEntryDrag(st_, p, slot);
        if (files.empty())
            return nullptr;
        auto data = std::make_unique<QMimeData>();
        SetFileList(data.get(), files);
        return data;
    }
    bool dragEnded(Qt::DropAction done) override { return CompleteEntryDrag(effectOf(done)); }
    Qt::DropAction dragOverPanel(int p, const QMimeData* data, Qt::KeyboardModifiers mods,
                                 Qt::DropActions offered) override
    {
        return actionOf(DragOverPanel(st_, p, data, mods, offeredEffects(offered)));
    }
    void dropOnPanel(int p, const QMimeData* data, Qt::KeyboardModifiers mods, Qt::DropActions offered) override
    {
        DropFiles(st_, p, data, mods, offeredEffects(offered));
    }
    bool keyButtonTakes(int n, const QMimeData* data) override { return KeyButtonTakesDrop(st_, n, data); }
    void dropOnKeyButton(int, const QMimeData* data) override { DeleteDroppedFiles(st_, DroppedFiles(data)); }

private:
    VnState& st_;
};

} // namespace

std::unique_ptr<PanelMouseActions> MakePanelMouseActions(VnState& st)
{
    return std::make_unique<FileManagerMouseActions>(st);
}
