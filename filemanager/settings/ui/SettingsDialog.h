#pragma once
// SettingsDialog: the window "Vandor settings". Four pages under self-drawn tabs edit the
// setting variables in place, so most changes act at once; OK checks that every value can
// be used, writes the store in one transaction and redraws what depends on the settings;
// Cancel reads the store back; Load Defaults resets everything after a question. It is
// modeless: the main window stays usable while it is open.

#include <QColor>
#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SettingsTabs;
class ColourButton;
class QPainter;
struct VnState;

// What the dialog has done by the parts above the settings (the panels, the players, the
// common dialogs). StandardSettingsPeers (startup/ui) gives the real ones.
struct SettingsDialogPeers {
    // Paints the background picture setting for a screen of that size; false when it
    // cannot be loaded.
    std::function<bool(QSize screen)> paintBackground;
    // The panel font from the font settings.
    std::function<void()> applyPanelFont;
    std::function<void()> readBothPanels;
    // A sound player with a file open closes, as its close button closes it.
    std::function<void()> closePlayer;
    // The colour chooser, started on black; nothing when it was cancelled.
    std::function<std::optional<std::uint32_t>(QWidget* owner)> chooseColour;
    // A file to open (it must exist): its classic path, "" when none was chosen. Links are
    // followed unless keepLinks.
    struct FileChoice {
        QWidget* owner = nullptr;
        QString title, filter, initDir;
        bool keepLinks = false;
    };
    std::function<QString(const FileChoice&)> chooseFile;
    // Black or white text, whichever stands out on that background.
    std::function<QColor(const QColor& background)> contrastingText;
    // The tabs' face: from the title bar colour down to the button face.
    std::function<void(QPainter&, QSize)> tabGradient;
};

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(VnState& st, SettingsDialogPeers peers, QWidget* parent = nullptr);

    // Fills the dialog from the settings (Busy set meanwhile) and shows it.
    void present();
    void fill();

    void ok();
    void cancel();
    void loadDefaults();
    void changePage(int page);
    int currentPage() const { return page_; }

    // Lays the main window out again after a font change.
    std::function<void()> relayout;
    // The main window's state or bounds as the WindowPosition setting keeps them.
    std::function<QString()> windowPosition;

    // Controls, for the main window's tests and for tests of the dialog.
    QCheckBox* generalBox(const char* setting) const;
    ColourButton* colourButton(int n) const { return colours_[std::size_t(n)]; }
    QComboBox* fontList() const { return font_; }
    QComboBox* sizeList() const { return size_; }
    QLineEdit* pathText(const char* setting) const;
    QCheckBox* backgroundBox() const { return background_; }
    QToolButton* browseButton(const char* setting) const;
    QLineEdit* patternText() const { return pattern_; }
    QRadioButton* sortOption(int n) const { return sort_[std::size_t(n)]; }
    QCheckBox* reverseBox() const { return reverse_; }
    QCheckBox* trashBox() const { return trash_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* buildGeneral();
    QWidget* buildColours();
    QWidget* buildPaths();
    QWidget* buildMisc();
    void generalClicked(const QString& setting, bool checked);
    void chooseColour(int n);
    void browse(const QString& setting);
    void showBackgroundState(bool on);
    static bool canShowPicture(const QString& classic);
    void dropBackground();
    void showExample();
    void showFramesAtOnce();
    bool closingSteps(bool warn);
    void afterReload(const QString& backgroundBefore, bool frameBefore);
    bool paintBackground(QSize screen);
    // The panel font and the layout follow the font settings when they differ from it.
    void applyChangedFont();

    VnState& st_;
    SettingsDialogPeers peers_;
    SettingsTabs* tabs_;
    QWidget* pageArea_;
    std::array<QGroupBox*, 4> pages_{};
    int page_ = 0;
    std::map<QString, QCheckBox*> general_;
    std::array<ColourButton*, 8> colours_{};
    QComboBox *font_, *size_;
    QCheckBox* italic_;
    QLabel* example_;
    std::map<QString, QLineEdit*> paths_;
    std::map<QString, QToolButton*> browse_;
    QCheckBox* background_;
    QLineEdit* pattern_;
    std::array<QRadioButton*, 6> sort_{};
    QCheckBox* reverse_;
    QCheckBox* trash_ = nullptr;
    QPushButton *ok_, *cancel_, *defaults_;
    QString rememberedBackground_;
};

// A colour button of the "Colors" page: its colour, and its caption centred in the
// inverse colour.
class ColourButton : public QWidget {
    Q_OBJECT
public:
    ColourButton(const QString& caption, std::function<QColor(const QColor&)> textOn, QWidget* parent);
    void setColour(std::uint32_t colour);
    std::uint32_t colour() const { return colour_; }
    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString caption_;
    std::function<QColor(const QColor&)> textOn_;
    std::uint32_t colour_ = 0;
};
