#pragma once
// The find window's result list as the logic sees it, and what its File menu does to
// the panels and the disk: Move to (the active panel goes to a hit) and Delete (with the
// questions about hidden, read-only and system files; the list kept in step with the
// disk).

#include <QString>
#include <QStringList>
#include <vector>

struct VnState;

// The result list as the window holds it: its lines, which are selected, the focused one.
struct FoundList {
    QStringList lines;
    std::vector<bool> selected;   // one per line
    int focused = -1;
    int selectedCount() const;
};

// Deletes what is chosen (exactly one selected line: the focused line's file; else every
// selected line after a blanket question), removes the lines whose file is gone, and
// reads both panels again.
void DeleteFoundFiles(VnState& st, FoundList& list);

// The active panel shows the hit's folder with the cursor on the hit; the prompt follows.
void MovePanelToFound(VnState& st, const QString& path);

// F11 and the "Find" menu entry: shows the find window.
void OpenFindWindow(VnState& st);

// What the find window reads of the file manager (the drives, the active panel's folder
// and drive) and what its File menu does there.
class FindPanels {
public:
    virtual ~FindPanels() = default;
    virtual QString driveLetters() const = 0;   // empty: not known yet
    virtual QString activeFolder() const = 0;
    virtual QString activeDrive() const = 0;
    virtual void moveTo(const QString& path) = 0;   // MovePanelToFound
    virtual void open(const QString& path) = 0;     // opening by type
    virtual void deleteFound(FoundList& list) = 0;  // DeleteFoundFiles
};

// The same over the file manager's state.
class ActivePanelsForFind : public FindPanels {
public:
    explicit ActivePanelsForFind(VnState& st) : st_(st) {}
    QString driveLetters() const override;
    QString activeFolder() const override;
    QString activeDrive() const override;
    void moveTo(const QString& path) override;
    void open(const QString& path) override;
    void deleteFound(FoundList& list) override;

private:
    VnState& st_;
};
