#pragma once
// FastFolders: the window "Fast Folders list". The fast folders in order, and buttons to
// add one through the folder browser, remove, move up and down, and close; a double click
// replaces an entry's folder. Closing saves the settings.

#include <QDialog>

class GlyphButton;
class QListWidget;
struct VnState;

class FastFolders : public QDialog {
    Q_OBJECT
public:
    explicit FastFolders(VnState& st, QWidget* parent = nullptr);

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

    VnState& st_;
    QListWidget* list_;
    GlyphButton *add_, *remove_, *up_, *down_, *ok_;
    QPixmap face_;
};
