#pragma once
// The picture viewer: one picture at its natural size in a captionless window centred on
// the screen, stepping through the pictures of the active panel, scrolling by keys and by
// dragging, and a pop-up menu to copy, print, delete, make a bitmap or resize.

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class UiPort;
class ViewerPanel;
struct Settings;
struct ToolState;
class QMenu;
class QAction;

class Viewer : public QWidget {
    Q_OBJECT
public:
    // panel: the active panel the viewer steps through; null when it was opened on a file
    // alone, and the program ends with it. mainWindow: disabled while the viewer shows
    // beside the panels.
    Viewer(UiPort& ui, ToolState& tools, const Settings& settings,
           std::unique_ptr<ViewerPanel> panel, QWidget* mainWindow);
    ~Viewer() override;

    // The opening sequence on tools.ToolFilePath; false when the viewer closed at once.
    bool open();
    void LoadPic(const QString& name);
    void NextFile();
    void PreviousFile();
    void CloseForm();

    // Menu commands.
    void copyPicture();
    void printPicture();
    void deleteShown();
    void saveAsBitmap();
    void resizeAndSave();

    QMenu* menu() const { return menu_; }
    QAction* action(const QString& captionStart) const;
    QPoint offset() const { return offset_; }
    QSize pictureSize() const { return surface_.size(); }
    QRect clientRect() const;
    bool picturePainted() const { return painted_; }

    // The viewer open now, if any: there is only one.
    static Viewer* current();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void decode(const QString& name);       // throws std::runtime_error with the description
    void setMakeEntry();
    void rereadPanels();
    void setSizeEntry();
    void setMainEnabled(bool enabled);
    void scroll(int dx, int dy);            // by keys: signs give the direction, size the step
    void setOffset(QPoint p);
    void popUp(QPoint global, bool closeDefault);
    void showEntry(std::int64_t index);      // the active panel's entry, the cursor following
    void comeForward();
    QSize screenSize() const;

    UiPort& ui_;
    ToolState& tools_;
    const Settings& settings_;
    std::unique_ptr<ViewerPanel> panel_;
    QPointer<QWidget> main_;
    QImage surface_;
    bool bitmap_ = false;
    bool showPicture_ = false;
    bool painted_ = false;
    QPoint offset_;
    bool dragging_ = false;
    QPoint dragStart_;
    bool closing_ = false;

    QMenu* menu_;
    QAction* close_;
    QAction* size_;
    QAction* copy_;
    QAction* make_;
    QAction* print_;
    QAction* delete_;
};
