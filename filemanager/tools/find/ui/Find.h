#pragma once
// Find: the modeless "Find files" window. It reads the conditions, lets FindSearch walk
// the tree on its own thread and lists the hits as they arrive; its File menu moves the
// active panel to a hit, opens it, shows its properties or deletes hits.

#include "tools/find/FindCriteria.h"
#include "tools/find/FindSearch.h"
#include "tools/find/FoundList.h"
#include "core/PanelRecord.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class FindPanels;
class UiPort;
struct Settings;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class FoundModel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTimer;

class Find : public QWidget {
    Q_OBJECT
public:
    // titleBarColour: what the background's gradient runs to; panels: what the window reads
    // of the panels and what its File menu does there.
    Find(UiPort& ui, const Settings& settings, const Colour& titleBarColour,
         std::unique_ptr<FindPanels> panels, QWidget* mainWindow);
    ~Find() override;

    // Called each time the window is shown from the menus or keys.
    void Load();
    bool searching() const { return searching_; }
    // Start, or Stop when a search runs (the Start button and Enter in FileSpec).
    void StartClick();
    // The result list as the File menu's logic sees it, and back.
    FoundList foundList() const;
    void setFoundList(const FoundList& list);
    // File menu entries.
    void MoveTo();
    void View();
    void Delete();
    void Properties();

protected:
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void startSearch();
    void stopSearch();
    // What the end of a search puts back, stopped or finished.
    void endSearch();
    void poll();
    void finishSearch(const FindBatch& b);
    void enableCriteria(bool on);
    void updateMenu(bool popup);
    void showPopup(QAction* defaultEntry);
    void fillHistory();
    void updateBytesLabel();
    int selectedCount() const;
    FindCriteria criteria() const;

    UiPort& ui_;
    const Settings& settings_;
    const Colour& titleBarColour_;
    std::unique_ptr<FindPanels> panels_;
    QWidget* main_;
    FindSearch search_;
    QTimer* poll_ = nullptr;
    bool searching_ = false;
    std::int64_t counter_ = 0;
    std::int64_t total_ = 0;
    bool resizing_ = false;
    bool clickPopup_ = false;
    QPoint pressAt_;

    QMenuBar* menuBar_ = nullptr;
    QMenu* mnuFile_ = nullptr;
    QAction *mnuMoveTo_ = nullptr, *mnuView_ = nullptr, *mnuDelete_ = nullptr,
            *mnuProperties_ = nullptr, *sep4_ = nullptr, *mnuCancel_ = nullptr;
    QLabel* namedLabel_ = nullptr;
    QComboBox* FileSpec = nullptr;
    QCheckBox* IncludeHidden = nullptr;
    QGroupBox* sizeFrame_ = nullptr;
    QGroupBox* dateFrame_ = nullptr;
    QRadioButton *BiggerThan = nullptr, *SmallerThan = nullptr, *EqualTo = nullptr;
    QRadioButton *NewerThan = nullptr, *OlderThan = nullptr, *Dated = nullptr;
    QLineEdit* SizeSpec = nullptr;
    QLabel* bytesLabel_ = nullptr;
    QLineEdit* DateSpec = nullptr;
    QLabel* lookInLabel_ = nullptr;
    QComboBox* LookIn = nullptr;
    QPushButton* Start = nullptr;
    QLabel* FileNumber = nullptr;
    QListView* List1 = nullptr;
    FoundModel* found_ = nullptr;
};
