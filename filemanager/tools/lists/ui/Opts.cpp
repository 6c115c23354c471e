/*
 * Runs the window that edits the user menu. Row r of the list shows the name of command r, held in
 * slot r + 2, and the two fields show the current command. Typing in a field writes through store
 * to the caller's array at once, and select loads the fields when the current row changes. The
 * flag programmatic_ tells the code's own changes to the fields from the user's, and closing the
 * window has the array saved.
 */
#include "Opts.h"

#include "tools/messages/ui/WindowOwner.h"

#include "GlyphButton.h"

#include "panels/ui/PanelPainting.h"
#include "core/UiPort.h"
#include "tools/dialogs/CommonDialog.h"
#include "tools/lists/UserMenuList.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTime>

#include <algorithm>

Opts::Opts(UiPort& ui, UserMenuSlots& list, const QString& windowsFolder, const Colour& titleBarColour,
           std::function<void()> saveSettings, QWidget* parent)
    : QDialog(parent), ui_(ui), commands_(list), windowsFolder_(windowsFolder),
      titleBarColour_(titleBarColour), saveSettings_(std::move(saveSettings))
{
    setObjectName(QStringLiteral("Opts"));
    setWindowTitle(QStringLiteral("Menu editor"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Seeded with the time of day in milliseconds, so the background colour differs from one
    // opening to another. Each part comes out between 0 and 254.
    QRandomGenerator random(quint32(QTime::currentTime().msecsSinceStartOfDay()));
    top_ = QColor(int(random.generateDouble() * 255), int(random.generateDouble() * 255),
                  int(random.generateDouble() * 255));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    // Lets eventFilter see the Delete key and the focus arriving at the list.
    list_->installEventFilter(this);
    up_ = new GlyphButton(GlyphButton::TriangleUp, QStringLiteral("Move up"), this);
    up_->setObjectName(QStringLiteral("MoveUp"));
    down_ = new GlyphButton(GlyphButton::TriangleDown, QStringLiteral("Move down"), this);
    down_->setObjectName(QStringLiteral("MoveDown"));
    label1_ = new QLabel(QStringLiteral("Command name:"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    cn_ = new QLineEdit(QStringLiteral("New Command"), this);
    cn_->setObjectName(QStringLiteral("CN"));
    label2_ = new QLabel(QStringLiteral("Command line to execute:"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    clBorder_ = new QFrame(this);
    clBorder_->setObjectName(QStringLiteral("CLBorder"));
    clBorder_->setFrameShape(QFrame::Box);
    // The field and its browse button are children of the frame, so their positions below count
    // from the frame's corner.
    cl_ = new QLineEdit(QStringLiteral("C:\\"), clBorder_);
    cl_->setObjectName(QStringLiteral("CL"));
    cl_->setFrame(false);
    browse_ = new QPushButton(QStringLiteral("..."), clBorder_);
    browse_->setObjectName(QStringLiteral("Browse"));
    browse_->setToolTip(QStringLiteral("Browse"));
    browse_->setAutoDefault(false);
    add_ = new QPushButton(QStringLiteral("Add command"), this);
    add_->setObjectName(QStringLiteral("Add"));
    remove_ = new QPushButton(QStringLiteral("Remove command"), this);
    remove_->setObjectName(QStringLiteral("Remove"));
    xit_ = new QPushButton(QStringLiteral("Done!"), this);
    xit_->setObjectName(QStringLiteral("Xit"));
    // Otherwise Enter in one of the fields would press a button.
    for (QPushButton* b : {add_, remove_, xit_, static_cast<QPushButton*>(up_),
                           static_cast<QPushButton*>(down_)})
        b->setAutoDefault(false);

    // Layout: the list down to the bottom with its left margin; the arrows beside it, each
    // half its height; the fields and buttons on the right.
    const QFontMetrics fm(font());
    const int margin = 8;
    const int rowH = fm.height() + 10;
    const int buttonW = fm.horizontalAdvance(QStringLiteral("Remove command")) + 24;
    // Wide enough for the longer label and for Add and Remove side by side with 8 pixels between
    // them.
    const int fieldW = std::max({220, fm.horizontalAdvance(QStringLiteral("Command line to execute:")) + 40,
                                 2 * buttonW + 8});
    const int listW = std::max(170, fm.horizontalAdvance(QStringLiteral("Menu item #18")) + 60);
    const int arrowsX = margin + listW + 4;
    const int arrowW = 22;
    const int right = arrowsX + arrowW + 12;
    int y = margin;
    label1_->setGeometry(right, y, fieldW, fm.height() + 2);
    y += fm.height() + 4;
    cn_->setGeometry(right, y, fieldW, rowH);
    y += rowH + 8;
    label2_->setGeometry(right, y, fieldW, fm.height() + 2);
    y += fm.height() + 4;
    clBorder_->setGeometry(right, y, fieldW, rowH + 4);
    // Leaves 2 pixels of frame above and below. For a field 220 wide and a frame 30 high, the text
    // takes 2 to 188 and the button 190 to 218, which leaves 2 pixels on the right as well.
    const int inner = clBorder_->height() - 4;
    cl_->setGeometry(2, 2, fieldW - 4 - clBorder_->height(), inner);
    browse_->setGeometry(fieldW - clBorder_->height(), 2, clBorder_->height() - 2, inner);
    y += clBorder_->height() + 14;
    add_->setGeometry(right, y, buttonW, rowH + 4);
    remove_->setGeometry(right + fieldW - buttonW, y, buttonW, rowH + 4);
    // The buttons are rowH + 4 high, so this step leaves a gap of 8.
    y += rowH + 12;
    xit_->setGeometry(right + fieldW - buttonW, y, buttonW, rowH + 4);
    const int height = xit_->geometry().bottom() + 1 + margin;
    list_->setGeometry(margin, margin, listW, height - 2 * margin);
    up_->setGeometry(arrowsX, margin, arrowW, list_->height() / 2);
    // Takes what the upper arrow left, so an odd height loses no pixel: 201 is split into 100 and
    // 101.
    down_->setGeometry(arrowsX, margin + up_->height(), arrowW, list_->height() - up_->height());
    setFixedSize(right + fieldW + margin, height);

    // The list and fields are filled before any signal is connected, so nothing is stored while
    // the window is set up.
    list_->addItems(UserCommandNames(commands_));
    add_->setEnabled(UserCommandCount(commands_) < kMaxUserCommands);
    if (list_->count() == 0) {
        setEmptyState();
    } else {
        // Slot 2 holds command 0.
        const QString& first = commands_[2];
        setFields(UserCommandName(first), UserCommandLine(first));
        list_->setCurrentRow(0);
        updateMoves();
    }

    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { select(row); });
    connect(cn_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // With no commands there is no entry that the text could belong to.
        if (programmatic_ || UserCommandCount(commands_) == 0)
            return;
        store();
        // The list row follows the name as it is typed, until done clears loaded_.
        if (loaded_)
            if (QListWidgetItem* item = list_->currentItem())
                item->setText(text);
    });
    connect(cl_, &QLineEdit::textChanged, this, [this] {
        if (!programmatic_)
            store();
    });
    connect(add_, &QPushButton::clicked, this, &Opts::addCommand);
    connect(remove_, &QPushButton::clicked, this, &Opts::removeCommand);
    connect(up_, &QPushButton::clicked, this, [this] { moveBy(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveBy(+1); });
    connect(browse_, &QPushButton::clicked, this, &Opts::browse);
    connect(xit_, &QPushButton::clicked, this, &QDialog::accept);
    loaded_ = true;
    CentreOnScreenByFrame(this);
}

void Opts::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor menu = palette().color(QPalette::Button);
    // Packs a colour with red in the lowest byte, then green and blue.
    auto classic = [](const QColor& c) {
        return std::int64_t(Colour(c.red()) | Colour(c.green()) << 8 | Colour(c.blue()) << 16);
    };
    GradientFill(p, size(), titleBarColour_, classic(top_), classic(menu), false);
}

void Opts::setFields(const QString& name, const QString& commandLine)
{
    // Without the flag, setting the name would fire textChanged and store the new name together
    // with the command line still in the other field, spoiling the current entry. The flag is
    // false on return, whatever it was before.
    programmatic_ = true;
    cn_->setText(name);
    cl_->setText(commandLine);
    programmatic_ = false;
}

void Opts::setFieldsEnabled(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(cn_), static_cast<QWidget*>(cl_),
                       static_cast<QWidget*>(list_)}) {
        w->setEnabled(on);
        QPalette pal = w->palette();
        // The base colour comes from the dialog's palette, because the widget's own was
        // overwritten by an earlier call. Add is left out here, so an empty menu can still get its
        // first command.
        pal.setColor(QPalette::Base, on ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        w->setPalette(pal);
    }
    browse_->setEnabled(on);
    remove_->setEnabled(on);
}

void Opts::setEmptyState()
{
    setFields(QString(), QString());
    setFieldsEnabled(false);
    up_->setEnabled(false);
    down_->setEnabled(false);
}

void Opts::updateMoves()
{
    // currentRow is -1 when nothing is selected, which disables both arrows.
    const int row = list_->currentRow();
    up_->setEnabled(row > 0);
    down_->setEnabled(row >= 0 && row < list_->count() - 1);
}

void Opts::select(int row)
{
    updateMoves();
    // Row -1 arrives when the list loses its current row; the fields then keep their text.
    if (row < 0 || row >= UserCommandCount(commands_))
        return;
    const QString& entry = commands_[std::size_t(row + 2)];
    // The name is taken from the list row and the command line from the slot, so both must already
    // be in step when the current row changes.
    setFields(list_->item(row)->text(), UserCommandLine(entry));
}

void Opts::store()
{
    const int row = list_->currentRow();
    if (row < 0)
        return;
    QApplication::processEvents();
    // Writes both fields, so a change to either one replaces the whole entry.
    SetUserCommand(commands_, row, cn_->text(), cl_->text());
}

void Opts::addCommand()
{
    // The index is also the number of the row added below. With 17 commands it is 17, in slot 19;
    // that makes 18, and Add is disabled at the end.
    const int i = AddUserCommand(commands_);
    if (i < 0)
        return;
    const QString name = UserCommandName(commands_[std::size_t(i + 2)]);
    list_->addItem(name);
    // The fields are disabled while the menu is empty, so the first command has to bring them
    // back.
    setFieldsEnabled(true);
    programmatic_ = true;
    list_->setCurrentRow(i);
    programmatic_ = false;
    // A new command has no line yet, so the field is emptied of the previous command's.
    setFields(name, QString());
    updateMoves();
    add_->setEnabled(UserCommandCount(commands_) < kMaxUserCommands);
}

void Opts::removeCommand()
{
    const int row = list_->currentRow();
    if (row < 0)
        return;
    // From here until the row is taken out, slots and rows differ by one, so the fields are set
    // again below once both agree.
    RemoveUserCommand(commands_, row);
    programmatic_ = true;
    delete list_->takeItem(row);
    programmatic_ = false;
    if (list_->count() == 0) {
        setEmptyState();
    } else {
        // The command that moved up into the gap is selected, or the new last one: after removing
        // row 3 of 4, row 2.
        const int next = std::min(row, list_->count() - 1);
        programmatic_ = true;
        list_->setCurrentRow(next);
        programmatic_ = false;
        updateMoves();
        const QString& entry = commands_[std::size_t(next + 2)];
        // The capitals appear in the field alone; slot and list row keep their spelling until an
        // edit stores the fields.
        setFields(ProperCase(UserCommandName(entry)), UserCommandLine(entry));
    }
    QApplication::processEvents();
    add_->setEnabled(UserCommandCount(commands_) < kMaxUserCommands);
}

void Opts::moveBy(int delta)
{
    const int i = list_->currentRow();
    const int j = i + delta;
    if (i < 0 || j < 0 || j >= list_->count())
        return;
    // Slots and row texts are both swapped before the current row moves, because that move runs
    // select. It then finds the same command at j, and the fields go on showing it.
    SwapUserCommands(commands_, i, j);
    const QString a = list_->item(i)->text();
    list_->item(i)->setText(list_->item(j)->text());
    list_->item(j)->setText(a);
    list_->setCurrentRow(j);
    updateMoves();
}

void Opts::browse()
{
    cl_->setFocus();
    clsCommonDialog dialog(ui_);
    dialog.DialogTitle = QStringLiteral("Choose executable file");
    dialog.Filter = QStringLiteral("Executables (*.exe, *.com)|*.EXE;*.COM|Batch files (*.bat)|*.bat|"
                                   "Shortcuts (*.pif,*.lnk)|*.pif;*.lnk");
    dialog.flags = 1052676;
    // The first three characters give the root of the drive: "C:\WINDOWS" becomes "C:\".
    dialog.InitDir = windowsFolder_.left(3);
    dialog.hdc = this;
    dialog.ShowOpen();
    // Set without programmatic_, so textChanged stores the chosen file as if it had been typed. A
    // cancelled dialog leaves the line alone.
    if (!dialog.Cancelled && dialog.APIReturn() != 0 && !dialog.FileName.isEmpty())
        cl_->setText(dialog.FileName);
}

bool Opts::eventFilter(QObject* o, QEvent* e)
{
    if (o == list_ && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        removeCommand();
        // The key is used up here. Delete inside the text fields is not affected, since the filter
        // sits on the list only.
        return true;
    }
    if (o == list_ && e->type() == QEvent::FocusIn)
        updateMoves();
    return QDialog::eventFilter(o, e);
}

void Opts::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Escape closes with the accepted result, as Done! does; the edits are in the array
        // already, so there is nothing to give up.
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Accepting and rejecting both pass through here, so each way of ending the dialog saves the menu.
void Opts::done(int r)
{
    if (saveSettings_)
        saveSettings_();
    loaded_ = false;
    QDialog::done(r);
}
