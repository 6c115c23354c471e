#pragma once
// FastFolders: the window "Fast Folders list". The fast folders in order, and buttons to
// add one through the folder browser, remove, move up and down, and close; a double click
// replaces an entry's folder. Closing saves the settings.

#include "core/PanelRecord.h"
#include "tools/lists/FastFolderList.h"

#include <QDialog>

#include <functional>

class GlyphButton;
class QListWidget;
class UiPort;
struct Settings;

class FastFolders : public QDialog {
    Q_OBJECT
public:
    // list: the fast folders it edits; settings and titleBarColour: its look;
    // saveSettings: how the owner stores the list when the window closes.
    FastFolders(UiPort& ui, FastFolderSlots& list, const Settings& settings, const Colour& titleBarColour,
                std::function<void()> saveSettings, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    GlyphButton* addButton() const { return add_; }
    GlyphButton* removeButton() const { return remove_; }
    GlyphButton* moveUpButton() const { return up_; }
    GlyphButton* moveDownButton() const { return down_; }
    GlyphButton* okButton() const { return ok_; }

    void addFolder();
    void removeFolder();
    void moveBy(int delta);
    void replaceFolder();

protected:
    void done(int r) override;

private:
    void updateButtons();

    UiPort& ui_;
    FastFolderSlots& folders_;
    std::function<void()> saveSettings_;
    QListWidget* list_;
    GlyphButton *add_, *remove_, *up_, *down_, *ok_;
    QPixmap face_;
};
