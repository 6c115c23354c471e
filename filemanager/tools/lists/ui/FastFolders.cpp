/*
 * Runs the window that edits the fast folders. Row i of the list widget always stands for slot i,
 * so each command changes the slots through the list functions first and then brings the rows into
 * line. The buttons are enabled from the slots and the current row, which is why updateButtons
 * follows each change to the number or order of folders. Edits act on the caller's array at once;
 * closing just has it saved.
 */
#include "FastFolders.h"

#include "tools/messages/ui/WindowOwner.h"

#include "GlyphButton.h"

#include "panels/ui/PanelPainting.h"
#include "core/Settings.h"
#include "core/UiPort.h"
#include "core/UiPort.h"
#include "tools/lists/FastFolderList.h"

#include <QListWidget>
#include <QPainter>

namespace {
const QString kBrowseTitle = QStringLiteral("Locate new Fast Folder:");
// Height of a button in pixels; the buttons are 6 wider than this, and the gap between them is 6
// as well.
constexpr int kButton = 34;
}

FastFolders::FastFolders(UiPort& ui, FastFolderSlots& list, const Settings& settings,
                         const Colour& titleBarColour, std::function<void()> saveSettings, QWidget* parent)
    : QDialog(parent), ui_(ui), folders_(list), saveSettings_(std::move(saveSettings))
{
    setObjectName(QStringLiteral("FastFolders"));
    setWindowTitle(QStringLiteral("Fast Folders list"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    add_ = new GlyphButton(GlyphButton::Tick, QStringLiteral("Add folder"), this);
    add_->setObjectName(QStringLiteral("Add"));
    remove_ = new GlyphButton(GlyphButton::Cross, QStringLiteral("Remove folder"), this);
    remove_->setObjectName(QStringLiteral("Remove"));
    up_ = new GlyphButton(GlyphButton::ArrowUp, QStringLiteral("Move up in the list"), this);
    up_->setObjectName(QStringLiteral("MoveUp"));
    down_ = new GlyphButton(GlyphButton::ArrowDown, QStringLiteral("Move down in the list"), this);
    down_->setObjectName(QStringLiteral("MoveDown"));
    ok_ = new GlyphButton(GlyphButton::OkHand, QStringLiteral("OK. I'm done. Let me out."), this);
    ok_->setObjectName(QStringLiteral("OK"));
    // Keeps these four from becoming the default button when they get the focus, so Enter stays
    // with OK.
    for (QPushButton* b : {static_cast<QPushButton*>(add_), static_cast<QPushButton*>(remove_),
                           static_cast<QPushButton*>(up_), static_cast<QPushButton*>(down_)})
        b->setAutoDefault(false);
    ok_->setDefault(true);

    // The buttons in a column right of the list, which reaches from Add's top to OK's bottom.
    const int listWidth = std::max(320, list_->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 28);
    // The tops fall at 8, 48, 88, 128 and 168. OK's bottom() is then 201, the last pixel inside
    // it, so the list needs 201 - 8 + 1 = 194 pixels.
    int y = 8;
    for (QPushButton* b : {static_cast<QPushButton*>(add_), static_cast<QPushButton*>(remove_),
                           static_cast<QPushButton*>(up_), static_cast<QPushButton*>(down_),
                           static_cast<QPushButton*>(ok_)}) {
        b->setGeometry(8 + listWidth + 8, y, kButton + 6, kButton);
        y += kButton + 6;
    }
    list_->setGeometry(8, add_->y(), listWidth, ok_->geometry().bottom() - add_->y() + 1);
    // 9 is the 8 pixel margin plus 1, because right() and bottom() name the last pixel inside the
    // button.
    setFixedSize(ok_->geometry().right() + 9, ok_->geometry().bottom() + 9);

    // Without this setting face_ stays null and the buttons show their plain bevel.
    if (settings.ItemGradientFill) {
        QPixmap face(kButton, kButton);
        QPainter p(&face);
        const QColor menu = palette().color(QPalette::Button);
        // Packs the colour with red in the lowest byte: red 0x10, green 0x20, blue 0x30 gives
        // 0x302010.
        const Colour menuBg = Colour(menu.red()) | Colour(menu.green()) << 8 | Colour(menu.blue()) << 16;
        GradientFill(p, face.size(), titleBarColour, -2, std::int64_t(menuBg), false);
        // Painting must end before the pixmap is copied to face_.
        p.end();
        face_ = face;
    }

    for (int i = 0; i < FastFolderCount(folders_); ++i) {
        auto* item = new QListWidgetItem(folders_[std::size_t(i)], list_);
        item->setData(Qt::UserRole, i);
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    // The signals are connected further down, so selecting the first row has not set the buttons
    // yet.
    updateButtons();

    connect(list_, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { replaceFolder(); });
    connect(add_, &QPushButton::clicked, this, &FastFolders::addFolder);
    connect(remove_, &QPushButton::clicked, this, &FastFolders::removeFolder);
    connect(up_, &QPushButton::clicked, this, [this] { moveBy(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveBy(+1); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    list_->setFocus();
    CentreOnScreenByFrame(this);
}

void FastFolders::updateButtons()
{
    const FastFolderButtons b = FastFolderButtonStates(folders_, list_->currentRow());
    add_->setEnabled(b.add);
    remove_->setEnabled(b.remove);
    up_->setEnabled(b.moveUp);
    down_->setEnabled(b.moveDown);
    // The face goes with the enabled state, so it is set again each time that state may have
    // changed.
    for (GlyphButton* g : {add_, remove_, up_, down_, ok_})
        g->setFace(g->isEnabled() ? face_ : QPixmap());
}

void FastFolders::addFolder()
{
    list_->setFocus();
    const QString folder = ui_.browseForFolder(kBrowseTitle);
    if (folder.isEmpty())
        return;
    // The new slot is the first free one, which equals the number of rows, so appending the item
    // keeps rows and slots alike. -1 means a listed folder or a full list, and no row is added.
    const int slot = AddFastFolder(folders_, folder);
    if (slot >= 0) {
        auto* item = new QListWidgetItem(folders_[std::size_t(slot)], list_);
        item->setData(Qt::UserRole, slot);
        list_->setCurrentRow(list_->count() - 1);
    }
    updateButtons();
}

void FastFolders::removeFolder()
{
    list_->setFocus();
    const int i = list_->currentRow();
    if (i < 0)
        return;
    // The slots change before the row goes, because taking the item can change the current row and
    // so run updateButtons, which reads the slots.
    RemoveFastFolder(folders_, i);
    // takeItem hands the item over to the caller, which must delete it.
    delete list_->takeItem(i);
    for (int k = 0; k < list_->count(); ++k)
        list_->item(k)->setData(Qt::UserRole, k);
    // The selection stays at the same position, or moves to the new last row: after removing row 4
    // of 5, row 3 is selected.
    if (list_->count() > 0)
        list_->setCurrentRow(std::min(i, list_->count() - 1));
    // Called even when the row number has not changed, since the smaller count can alter what Move
    // down and Add allow.
    updateButtons();
}

void FastFolders::moveBy(int delta)
{
    list_->setFocus();
    const int i = list_->currentRow();
    const int j = i + delta;
    if (i < 0 || j < 0 || j >= list_->count())
        return;
    SwapFastFolders(folders_, i, j);
    // Only the texts change places; the number kept under UserRole is the row's slot and stays.
    list_->item(i)->setText(folders_[std::size_t(i)]);
    list_->item(j)->setText(folders_[std::size_t(j)]);
    list_->setCurrentRow(j);
    updateButtons();
}

void FastFolders::replaceFolder()
{
    const int i = list_->currentRow();
    if (i < 0)
        return;
    const QString folder = ui_.browseForFolder(kBrowseTitle);
    if (folder.isEmpty())
        return;
    ReplaceFastFolder(folders_, i, folder);
    // Read back from the slot, which holds the folder with its backslash added.
    list_->item(i)->setText(folders_[std::size_t(i)]);
}

// Accepting and rejecting a QDialog both end here, so leaving with Escape saves the edits too.
void FastFolders::done(int r)
{
    if (saveSettings_)
        saveSettings_();
    QDialog::done(r);
}
