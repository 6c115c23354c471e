#pragma once
// The properties window's logic: which of its four views the active panel calls for,
// the texts it shows, the drive line, setting attributes on disk and the volume label.
// Nothing here claims success for a change the disk refused.

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
class Job;
}

struct VnState;

// F12, the Apps key, Alt+Enter and the menus: shows the properties window.
void OpenPropertiesWindow(VnState& st);

enum class PropsView { File, Folder, Several, DriveOnly };

struct PropsModel {
    PropsView view = PropsView::DriveOnly;
    QString path;              // the single entry's full path
    QString caption;           // "Filename:" or "Selected:"
    QString text1;             // the path, or "3 files in C:\DOCS\"
    QString sizeText;          // without the " byte" ending
    std::int64_t size = 0;     // what sizeText says; 0 while counting
    bool counting = false;     // a folder size is still to come
    bool incomplete = false;   // a folder could not be counted: sizeText says so, whole
    QString dateText;
    int attributes = 0;        // of the single entry
    bool attributesEnabled = true;
    bool setAttribVisible = false;
    bool folderSelected = false;   // several view: a folder among the selection
    // Drive line.
    QChar drive;
    QString label;
    std::int64_t total = 0, free = 0;
    bool cdRom = false;
    QString driveLine;
    // The folders whose size is to be counted (several view: the selected folders not
    // counted yet, with their entry index; folder view: the cursor entry).
    std::vector<std::pair<std::int64_t, QString>> folders;
};

// "C: (WORK), 1,000 total, 10 free"; a total of 0 counts as 2^31.
QString DriveLineText(QChar drive, const QString& label, std::int64_t total, std::int64_t free);
// "1,234 bytes"
QString PropsSizeText(std::int64_t size);

// The view, texts and drive line for the active panel; what cannot be read is said with
// ShowMessage and left out.
PropsModel LoadProps(VnState& st);
// When the folder sizes are known: stores them in the panel (Sizes, SelectedBytes) and
// sets the size text; in the several view a folder among the selection disables the
// check boxes. A size of -1 (not counted) stays -1 in Sizes, adds nothing, and the size
// text says the count is incomplete.
void FinishProps(VnState& st, PropsModel& m, const std::vector<std::int64_t>& sizes);

// What the properties window asks of the panels: the model for the active panel, the
// counted folder sizes stored back, the several view's attributes set.
class PropsPanel {
public:
    virtual ~PropsPanel() = default;
    virtual PropsModel load() = 0;
    virtual void finish(PropsModel& m, const std::vector<std::int64_t>& sizes) = 0;
    virtual bool setSelectedAttributes(int bits, QString* message) = 0;
};

// One attribute bit of the single entry set or cleared at once. False, with the text
// "Cannot set read-only attribute" (or hidden, system) in *message, when the disk refused
// or the attribute did not stick.
bool SetOneAttribute(const QString& path, int bit, bool on, QString* message);
// The several view's button: every selected entry gets exactly these bits. The notice
// text on success; on a failure false and "File system error #..." in *message.
bool SetSelectedAttributes(VnState& st, int bits, QString* message);
// The new label cut to 11 characters, set on the drive; throws platform::Error when the
// platform refuses. Returns the label read back.
QString SetDriveLabel(QChar drive, const QString& typed);

// The properties window's panels over the file manager's state (LoadProps, FinishProps,
// SetSelectedAttributes).
class ActivePanelProps : public PropsPanel {
public:
    explicit ActivePanelProps(VnState& st) : st_(st) {}
    PropsModel load() override { return LoadProps(st_); }
    void finish(PropsModel& m, const std::vector<std::int64_t>& sizes) override { FinishProps(st_, m, sizes); }
    bool setSelectedAttributes(int bits, QString* message) override
    {
        return SetSelectedAttributes(st_, bits, message);
    }

private:
    VnState& st_;
};

// Folder sizes counted by a job off the window's thread: every file below, hidden and system ones
// too, 64-bit, no folder twice (links to folders are followed once).
class FolderSizeCount {
public:
    explicit FolderSizeCount(std::vector<QString> folders);
    ~FolderSizeCount();   // stops and waits
    bool done() const { return done_->load(); }
    // -1 for a folder that could not be read, also in part (a folder below it).
    std::vector<std::int64_t> sizes() const;
private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<std::atomic<bool>> done_;
    std::unique_ptr<platform::Job> job_;
};
// The same on the calling thread; stop ends it early. complete: false when the count
// was stopped or a folder below could not be read (the bytes are then only those read).
std::int64_t CountTreeBytes(const QString& folder, const std::atomic<bool>* stop = nullptr,
                            bool* complete = nullptr);
