#pragma once
// Opts: the window "Menu editor". The user menu's commands by name; the selected one's
// name and command line can be edited, a program picked with "...", commands added,
// removed and moved. "Done!" (or Esc) saves the settings.

#include "core/PanelRecord.h"
#include "tools/lists/UserMenuList.h"

#include <QDialog>

#include <functional>

class GlyphButton;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class UiPort;

class Opts : public QDialog {
    Q_OBJECT
public:
    // list: the user menu it edits; windowsFolder: where "..." starts; titleBarColour: what
    // its gradient runs from; saveSettings: how the owner stores the list when it closes.
    Opts(UiPort& ui, UserMenuSlots& list, const QString& windowsFolder, const Colour& titleBarColour,
         std::function<void()> saveSettings, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    QLineEdit* nameEdit() const { return cn_; }
    QLineEdit* commandEdit() const { return cl_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* browseButton() const { return browse_; }
    GlyphButton* moveUpButton() const { return up_; }
    GlyphButton* moveDownButton() const { return down_; }

    void addCommand();
    void removeCommand();
    void moveBy(int delta);
    void browse();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void select(int row);
    void updateMoves();
    void setEmptyState();
    void setFieldsEnabled(bool on);
    void setFields(const QString& name, const QString& commandLine);
    void store();

    UiPort& ui_;
    UserMenuSlots& commands_;
    QString windowsFolder_;
    const Colour& titleBarColour_;
    std::function<void()> saveSettings_;
    QListWidget* list_;
    QLineEdit *cn_, *cl_;
    QFrame* clBorder_;
    QLabel *label1_, *label2_;
    QPushButton *add_, *remove_, *xit_, *browse_;
    GlyphButton *up_, *down_;
    QColor top_;
    bool loaded_ = false;
    bool programmatic_ = false;
};
