#pragma once
// Props: the captionless properties window of the active panel's cursor entry, its
// selection or its drive: names, sizes, dates, the attributes (set on disk at once), the
// drive line with the volume-label editor, and the space chart. Folder sizes are counted
// on a thread of their own while the window is open.

#include "tools/properties/Properties.h"

#include <QDialog>
#include <QImage>
#include <memory>

class PropsPanel;
class UiPort;
struct Settings;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class Props : public QDialog {
    Q_OBJECT
public:
    // panel: what the window reads of the active panel and sets through it.
    Props(UiPort& ui, const Settings& settings, PropsPanel& panel, QWidget* parent);
    ~Props() override;

    // Loading for the active panel; the window shows itself with its opening animation.
    void Load();
    const PropsModel& model() const { return m_; }
    // The attribute check boxes as clicks: ReadOnly 1, Hidden 2, System 4.
    void toggleAttribute(int bit);
    void SetAttribClick();
    // Enter in the volume-label editor.
    void applyVolumeLabel();
    bool counting() const { return bool(count_); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void fill();
    void layoutChart();
    void showSize();
    void pollCount();
    void attributeClicked(QCheckBox* box, int bit);
    void showLabelEditor();
    void hideLabelEditor(bool restore);
    void animateOpen();

    UiPort& ui_;
    const Settings& settings_;
    PropsPanel& panel_;
    PropsModel m_;
    std::unique_ptr<FolderSizeCount> count_;
    QImage chart_;
    QRect chartRect_;
    bool compact_ = false;
    bool settingBoxes_ = false;

    QLabel* FileName = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* FileSize = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* FileDate = nullptr;
    QLineEdit* Text2 = nullptr;
    QCheckBox *ReadOnly = nullptr, *Hidden = nullptr, *System = nullptr;
    QPushButton* SetAttrib = nullptr;
    QLabel* DriveInfo = nullptr;
    QLineEdit* VolumeLabel = nullptr;
    QTimer* tmrVol = nullptr;
    QTimer* countTimer_ = nullptr;
    QPushButton* OK = nullptr;
};
