/*
 * Runs the "Find files" window from the typed conditions to the actions on the hits. startSearch
 * turns the fields into criteria and starts the walk; a timer then calls poll, which fetches what
 * was found, adds it to the list and, on the finished batch, ends the search. searching_ decides
 * what the Start button and closing do, and keeps the File menu's handlers from acting during a
 * walk. One File menu serves both the menu bar and the popup over the list, and updateMenu sets
 * its entries by how many lines are selected.
 */
#include "Find.h"
#include "FoundModel.h"

#include "panels/ui/PanelPainting.h"
#include "core/Helpers.h"
#include "core/Settings.h"
#include "core/UiPort.h"

#include "platform/Fs.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <functional>

namespace fs = platform::fs;

namespace {

// The pattern box: its list is rebuilt from the find history each time it opens.
class HistoryCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;
    void showPopup() override
    {
        // Calling an empty std::function throws, so the hook may be left unset.
        if (beforePopup)
            beforePopup();
        // Last, so that the list opens with the entries the hook has just added.
        QComboBox::showPopup();
    }
};

// Milliseconds between two fetches from the walk. Hits are shown in batches at this pace, however
// fast they are found.
constexpr int kPollMs = 30;

} // namespace

// Settings and colour are kept as references: both must outlive the window, and a change to them
// counts from the next use on.
Find::Find(UiPort& ui, const Settings& settings, const Colour& titleBarColour,
           std::unique_ptr<FindPanels> panels, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), ui_(ui), settings_(settings), titleBarColour_(titleBarColour),
      panels_(std::move(panels)), main_(mainWindow)
{
    setObjectName(QStringLiteral("Find"));
    setWindowTitle(QStringLiteral("Find files"));
    // An accepted close deletes the object, so pointers to the window die with it. closeEvent can
    // refuse the close, and then the window lives on.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    // Idle until startSearch starts it; endSearch stops it again.
    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &Find::poll);
}

// Destroying search_ stops a walk that still runs and waits for its thread.
Find::~Find() = default;

void Find::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 0, 6, 6);
    outer->setSpacing(4);

    menuBar_ = new QMenuBar(this);
    mnuFile_ = menuBar_->addMenu(QStringLiteral("&File"));
    mnuFile_->setObjectName(QStringLiteral("mnuFile"));
    mnuMoveTo_ = mnuFile_->addAction(QStringLiteral("&Move to"), this, &Find::MoveTo);
    mnuView_ = mnuFile_->addAction(QStringLiteral("&View"), this, &Find::View);
    mnuDelete_ = mnuFile_->addAction(QStringLiteral("&Delete"), this, &Find::Delete);
    mnuProperties_ = mnuFile_->addAction(QStringLiteral("&Properties"), this, &Find::Properties);
    sep4_ = mnuFile_->addSeparator();
    mnuCancel_ = mnuFile_->addAction(QStringLiteral("&Cancel"));
    mnuMoveTo_->setObjectName(QStringLiteral("mnuMoveTo"));
    mnuView_->setObjectName(QStringLiteral("mnuView"));
    mnuDelete_->setObjectName(QStringLiteral("mnuDelete"));
    mnuProperties_->setObjectName(QStringLiteral("mnuProperties"));
    mnuCancel_->setObjectName(QStringLiteral("mnuCancel"));
    // Nothing to act on yet; enableCriteria and updateMenu turn the entries on once there are
    // hits.
    for (QAction* a : {mnuMoveTo_, mnuView_, mnuDelete_, mnuProperties_})
        a->setEnabled(false);
    // The separator and Cancel belong to the popup only; showPopup shows them for as long as it is
    // open.
    sep4_->setVisible(false);
    mnuCancel_->setVisible(false);
    // This signal comes for the popup too. A visible Cancel tells that showPopup has already set
    // the entries by its own rule, which updateMenu(false) would undo.
    connect(mnuFile_, &QMenu::aboutToShow, this, [this] {
        if (!mnuCancel_->isVisible())
            updateMenu(false);
    });
    outer->setMenuBar(menuBar_);

    // The two lines across the top.
    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(i == 0 ? QFrame::Sunken : QFrame::Raised);
        outer->addWidget(line);
    }

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    namedLabel_ = new QLabel(QStringLiteral("Find files named:"), this);
    auto* spec = new HistoryCombo(this);
    spec->beforePopup = [this] { fillHistory(); };
    // Keys reach an editable combo box, which passes most of them on to its editor: both
    // are watched.
    const auto editable = [this](QComboBox* box, const char* name) {
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        // Without this, Enter would add the typed text to the box's own list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    };
    FileSpec = spec;
    editable(FileSpec, "FileSpec");
    IncludeHidden = new QCheckBox(QStringLiteral("Include hidden files"), this);
    IncludeHidden->setObjectName(QStringLiteral("IncludeHidden"));
    IncludeHidden->setChecked(true);
    grid->addWidget(namedLabel_, 0, 0);
    grid->addWidget(FileSpec, 0, 1);
    grid->addWidget(IncludeHidden, 0, 2);

    // A frame of three choices, the first one on, with its text box beside the middle one.
    struct Choice {
        QRadioButton** button;
        const char* name;
        const char* text;
    };
    // Takes the addresses of the window's fields and fills them, so one function builds both the
    // size and the date frame. The text box goes to row 1, column 1, beside the second button.
    const auto choices = [this](const QString& title, const std::array<Choice, 3>& buttons, QLineEdit** spec,
                                const char* specName, const QString& specText) {
        auto* frame = new QGroupBox(title, this);
        auto* layout = new QGridLayout(frame);
        // Radio buttons with the same parent exclude one another. With the frame as parent, the
        // choice of size and the choice of date stay independent.
        for (int i = 0; i < 3; ++i) {
            *buttons[i].button = new QRadioButton(QString::fromLatin1(buttons[i].text), frame);
            (*buttons[i].button)->setObjectName(QString::fromLatin1(buttons[i].name));
            layout->addWidget(*buttons[i].button, i, 0);
        }
        (*buttons[0].button)->setChecked(true);
        *spec = new QLineEdit(specText, frame);
        (*spec)->setObjectName(QString::fromLatin1(specName));
        layout->addWidget(*spec, 1, 1);
        return frame;
    };
    sizeFrame_ = choices(QStringLiteral("that are:"),
                         {{{&BiggerThan, "BiggerThan", "bigger than:"},
                           {&SmallerThan, "SmallerThan", "smaller than:"},
                           {&EqualTo, "EqualTo", "equal to:"}}},
                         &SizeSpec, "SizeSpec", QStringLiteral("0"));
    bytesLabel_ = new QLabel(QStringLiteral("bytes"), sizeFrame_);
    bytesLabel_->setObjectName(QStringLiteral("Bytes"));
    // Connected after the box got its "0", so the label keeps its first text until the user or
    // startSearch changes the size.
    connect(SizeSpec, &QLineEdit::textChanged, this, &Find::updateBytesLabel);
    // The cast holds because choices gives its frame a QGridLayout. Column 2 of row 1 is right of
    // the text box.
    static_cast<QGridLayout*>(sizeFrame_->layout())->addWidget(bytesLabel_, 1, 2);

    dateFrame_ = choices(QStringLiteral("and that are:"),
                         {{{&NewerThan, "NewerThan", "newer than:"},
                           {&OlderThan, "OlderThan", "older than:"},
                           {&Dated, "Dated", "dated:"}}},
                         &DateSpec, "DateSpec", DefaultDateText());
    // Wide enough for a full date, with three wide letters to spare.
    DateSpec->setMinimumWidth(QFontMetrics(DateSpec->font()).horizontalAdvance(DefaultDateText() + QStringLiteral("WWW")));

    auto* frames = new QHBoxLayout;
    frames->addWidget(sizeFrame_);
    frames->addWidget(dateFrame_);

    lookInLabel_ = new QLabel(QStringLiteral("Look in:"), this);
    LookIn = new QComboBox(this);
    editable(LookIn, "LookIn");
    Start = new QPushButton(QStringLiteral("Start"), this);
    Start->setObjectName(QStringLiteral("Start"));
    Start->setMinimumWidth(QFontMetrics(Start->font()).horizontalAdvance(QStringLiteral("Start")) + 40);
    connect(Start, &QPushButton::clicked, this, &Find::StartClick);
    auto* look = new QHBoxLayout;
    look->addWidget(lookInLabel_);
    look->addWidget(LookIn, 1);
    look->addWidget(Start);

    FileNumber = new QLabel(QStringLiteral("Files found:"), this);
    FileNumber->setObjectName(QStringLiteral("FileNumber"));
    FileNumber->setEnabled(false);
    // A model of hits with rows of one size: a long walk lists at its own speed.
    List1 = new QListView(this);
    List1->setObjectName(QStringLiteral("List1"));
    found_ = new FoundModel(List1);
    found_->setFont(List1->font());
    List1->setModel(found_);
    List1->setItemDelegate(new FoundDelegate(found_, List1));
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Mouse events of a scrolling view arrive at its viewport, so a filter on List1 itself would
    // miss them.
    List1->viewport()->installEventFilter(this);
    // The entry in bold depends on the selection: one line offers Move to, several offer Delete.
    connect(List1, &QListView::doubleClicked, this, [this] {
        showPopup(selectedCount() == 1 ? mnuMoveTo_ : mnuDelete_);
    });

    outer->addLayout(grid);
    outer->addLayout(frames);
    outer->addLayout(look);
    outer->addWidget(FileNumber);
    outer->addWidget(List1);
    // What the list's whole lines leave over, and the strip whose drag resizes the window.
    outer->addStretch(1);
    outer->addSpacing(4);

    // Without tracking, mouse moves arrive only while a button is held, and the cursor could not
    // change over the bottom strip.
    setMouseTracking(true);
    const int w = std::max(560, sizeHint().width());
    // The width is fixed, at 560 or more; only the height can be changed.
    setFixedWidth(w);
    resize(w, 420);
}

// Also serves a window that is already open, perhaps with a search running: it fills the drive
// list anew and brings the window to the front.
void Find::Load()
{
    LookIn->clear();
    const QString known = panels_->driveLetters();
    const QString letters = known.isEmpty() ? fs::driveLetters() : known;
    for (const QChar d : letters) {
        const QString current = AddBackslash(fs::currentFolder(d));
        LookIn->addItem(current);
        // A path of three characters is the root itself. A drive whose current folder is
        // "C:\Docs\" gets two entries, that folder and "C:\"; one that stands at "C:\" gets one.
        if (current.size() > 3)
            LookIn->addItem(QString(d) + QStringLiteral(":\\"));
    }
    if (!searching_)
        LookIn->setEditText(panels_->activeFolder());
    // A pattern left from an earlier search in the same window is kept.
    if (FileSpec->currentText().isEmpty())
        FileSpec->setEditText(QStringLiteral("*.*"));
    show();
    raise();
    activateWindow();
    FileSpec->setFocus();
    // The whole pattern is marked, so typing replaces it.
    FileSpec->lineEdit()->selectAll();
}

// Adds only the patterns the list lacks, compared without case and outer spaces: "*.TXT " counts
// as "*.txt". Entries already there keep their place and new ones follow at the end.
void Find::fillHistory()
{
    QStringList have;
    for (int i = 0; i < FileSpec->count(); ++i)
        have << FileSpec->itemText(i).trimmed().toLower();
    // Adding the first item to an empty box also changes its text, so what the user typed is saved
    // here and put back at the end.
    const QString typed = FileSpec->currentText();
    for (const QString& p : FindHistory()) {
        if (have.contains(p.trimmed().toLower()))
            continue;
        // Noted at once, so that a pattern occurring twice in the history is added once.
        have << p.trimmed().toLower();
        FileSpec->addItem(p);
    }
    FileSpec->setEditText(typed);
}

void Find::updateBytesLabel()
{
    bytesLabel_->setText(QStringLiteral("byte") + PluralSuffix(qint64(LeadingNumber(SizeSpec->text()))));
}

// Takes the texts as typed; startSearch has them read and put in order. One button of a frame is
// on, so the third choice needs no test of its own.
FindCriteria Find::criteria() const
{
    FindCriteria c;
    c.pattern = FileSpec->currentText();
    c.includeHidden = IncludeHidden->isChecked();
    c.sizeTest = BiggerThan->isChecked()    ? FindCriteria::Size::Bigger
                 : SmallerThan->isChecked() ? FindCriteria::Size::Smaller
                                            : FindCriteria::Size::Equal;
    c.sizeSpec = SizeSpec->text();
    c.dateTest = NewerThan->isChecked()   ? FindCriteria::Date::Newer
                 : OlderThan->isChecked() ? FindCriteria::Date::Older
                                          : FindCriteria::Date::Dated;
    c.dateSpec = DateSpec->text();
    return c;
}

void Find::StartClick()
{
    if (searching_)
        stopSearch();
    else
        startSearch();
}

// The conditions are read before the fields are disabled, and the walk gets its own criteria
// object. The list and totals are emptied before the walk starts, so no old hit mixes with the new
// ones.
void Find::startSearch()
{
    const QString pattern = FileSpec->currentText();
    try {
        RecordFindPattern(pattern);
    } catch (...) {
        // A store that cannot be written leaves the history as it was.
    }
    QString look = LookIn->currentText().trimmed();
    // An empty field means the root of the active panel's drive: "C" gives "C:\".
    if (look.isEmpty())
        look = panels_->activeDrive().left(1) + QStringLiteral(":\\");
    look = AddBackslash(look);
    LookIn->setEditText(look);
    FindCriteria c = criteria();
    // May change the two texts; they are written back so that the window shows the conditions the
    // walk uses.
    ReadCriteriaTexts(c);
    SizeSpec->setText(c.sizeSpec);
    DateSpec->setText(c.dateSpec);

    total_ = 0;
    counter_ = 0;
    Start->setText(QStringLiteral("Stop"));
    setWindowTitle(QStringLiteral("Looking"));
    enableCriteria(false);
    FileNumber->setEnabled(true);
    FileNumber->setText(QStringLiteral("Files found:"));
    found_->clear();
    searching_ = true;
    search_.start(look, c);
    poll_->start();
}

void Find::poll()
{
    // Takes over what has gathered since the last call, so each batch must be used here or it is
    // lost.
    FindBatch b = search_.take();
    // Length and count are taken before append, because the move hands the hits over and leaves
    // b.hits unusable. With 10 hits so far and a batch of 3, the count becomes 13.
    if (!b.hits.empty()) {
        for (const FindHit& h : b.hits)
            total_ += h.length;
        counter_ += std::int64_t(b.hits.size());
        found_->append(std::move(b.hits));
        FileNumber->setText(FindSummary(counter_, total_));
    }
    if (!b.folder.isEmpty())
        setWindowTitle(QStringLiteral("Looking in ") + b.folder);
    // Tested last, because the finishing batch can still carry hits and these must be in the list
    // first.
    if (b.finished)
        finishSearch(b);
}

void Find::finishSearch(const FindBatch& b)
{
    // Must come before the message box: the box runs its own event loop, in which a timer still
    // running would call poll again.
    endSearch();
    // One box reports both counts, each on its own line; a search that skipped nothing ends
    // without a box.
    if (b.unreadableFolders > 0 || b.vanishedFiles > 0) {
        QString text;
        if (b.unreadableFolders > 0)
            text = QString::number(b.unreadableFolders) + QStringLiteral(" folder")
                   + PluralSuffix(b.unreadableFolders) + QStringLiteral(" could not be read and ")
                   + (b.unreadableFolders == 1 ? QStringLiteral("was") : QStringLiteral("were"))
                   + QStringLiteral(" skipped, the first: ") + b.firstFailure;
        if (b.vanishedFiles > 0)
            text += (text.isEmpty() ? QString() : QStringLiteral("\r\n")) + FilesText(b.vanishedFiles)
                    + QStringLiteral(" vanished during the search.");
        ui_.messageBox(text, QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
    }
}

// Unlike a finished search this reports no skipped folders. Hits found since the last poll are not
// added, as nobody fetches them any more.
void Find::stopSearch()
{
    search_.stop();
    endSearch();
}

// Leaves the list and the last "Files found" summary in place, so the hits can be worked with
// afterwards.
void Find::endSearch()
{
    poll_->stop();
    searching_ = false;
    Start->setText(QStringLiteral("Start"));
    setWindowTitle(QStringLiteral("Find files"));
    counter_ = 0;
    enableCriteria(true);
}

void Find::enableCriteria(bool on)
{
    // The size and date frames take their buttons and text boxes along: a disabled parent disables
    // its children.
    for (QWidget* w : std::initializer_list<QWidget*>{sizeFrame_, dateFrame_, lookInLabel_, IncludeHidden,
                                                      FileSpec, LookIn, namedLabel_})
        w->setEnabled(on);
    // Entries are only turned on here, not off. During a search the handlers themselves return at
    // once.
    if (on && found_->count() > 0)
        for (QAction* a : {mnuMoveTo_, mnuView_, mnuDelete_, mnuProperties_})
            a->setEnabled(true);
}

// Move to, View and Properties work on one file, so several selected lines leave only Delete. With
// no line selected the popup still offers them, the menu bar does not.
void Find::updateMenu(bool popup)
{
    const int n = found_->count();
    const int selected = selectedCount();
    if (n == 0) {
        for (QAction* a : {mnuMoveTo_, mnuView_, mnuDelete_, mnuProperties_})
            a->setEnabled(false);
        return;
    }
    mnuDelete_->setEnabled(true);
    const bool one = popup ? selected <= 1 : selected == 1;
    for (QAction* a : {mnuMoveTo_, mnuView_, mnuProperties_})
        a->setEnabled(one);
}

// Cancel must be visible before exec, because the aboutToShow handler goes by it. exec returns
// once the menu has closed; then the menu is put back to its menu bar form.
void Find::showPopup(QAction* defaultEntry)
{
    updateMenu(true);
    sep4_->setVisible(true);
    mnuCancel_->setVisible(true);
    mnuFile_->setDefaultAction(defaultEntry);
    mnuFile_->exec(QCursor::pos());
    mnuFile_->setDefaultAction(nullptr);
    sep4_->setVisible(false);
    mnuCancel_->setVisible(false);
}


// Adds up whole ranges instead of visiting rows: rows 0 to 4 and row 7 give 5 + 1 = 6.
int Find::selectedCount() const
{
    int n = 0;
    for (const QItemSelectionRange& r : List1->selectionModel()->selection())
        n += r.height();
    return n;
}

// A copy: changes to it reach the window only through setFoundList.
FoundList Find::foundList() const
{
    FoundList l;
    l.lines = found_->lines();
    l.selected.assign(std::size_t(found_->count()), false);
    for (const QItemSelectionRange& r : List1->selectionModel()->selection())
        for (int i = r.top(); i <= r.bottom(); ++i)
            l.selected[std::size_t(i)] = true;
    l.focused = List1->currentIndex().isValid() ? List1->currentIndex().row() : -1;
    return l;
}

void Find::setFoundList(const FoundList& l)
{
    // First, because the model indexes made below must belong to the new lines.
    found_->setLines(l.lines);
    QItemSelection selection;
    // Neighbouring selected lines are joined into one range: the flags 0 1 1 1 0 1 give rows 1 to
    // 3 and row 5. The size tests allow for fewer flags than lines.
    for (int i = 0; i < found_->count() && std::size_t(i) < l.selected.size(); ++i) {
        if (!l.selected[std::size_t(i)])
            continue;
        int j = i;
        while (j + 1 < found_->count() && std::size_t(j + 1) < l.selected.size() && l.selected[std::size_t(j + 1)])
            ++j;
        selection.select(found_->index(i), found_->index(j));
        i = j;
    }
    List1->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the focus without touching the selection just set.
    if (l.focused >= 0 && l.focused < found_->count())
        List1->selectionModel()->setCurrentIndex(found_->index(l.focused), QItemSelectionModel::NoUpdate);
}

void Find::MoveTo()
{
    if (found_->count() == 0 || searching_)
        return;
    // With no current line the first hit is taken; the count was tested above, so row 0 exists.
    QModelIndex item = List1->currentIndex();
    if (!item.isValid())
        item = found_->index(0);
    // The main window takes no input until the panel has moved; afterwards it is enabled again and
    // gets the focus.
    if (main_)
        main_->setEnabled(false);
    panels_->moveTo(ResultPath(found_->line(item.row())));
    if (main_) {
        main_->setEnabled(true);
        main_->activateWindow();
        main_->setFocus();
    }
}

void Find::View()
{
    if (found_->count() == 0 || searching_)
        return;
    // The panel goes to the hit's folder before the file is opened.
    MoveTo();
    if (const QModelIndex item = List1->currentIndex(); item.isValid())
        panels_->open(ResultPath(found_->line(item.row())));
}

void Find::Properties()
{
    if (found_->count() == 0 || searching_)
        return;
    // The properties window is given no path, so the panel's cursor has to be on the hit before it
    // is shown.
    MoveTo();
    ui_.showPropertiesWindow();
}

void Find::Delete()
{
    if (found_->count() == 0 || searching_)
        return;
    // deleteFound works on a copy of the lines, flags and focus, and the window then takes over
    // what is left.
    FoundList l = foundList();
    panels_->deleteFound(l);
    setFoundList(l);
    if (found_->count() == 0)
        updateMenu(false);
}

void Find::closeEvent(QCloseEvent* e)
{
    if (searching_) {
        // Closing during a search stops it and leaves the window open.
        stopSearch();
        // An ignored close also keeps the window from being deleted; the next close goes through.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void Find::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    GradientFill(p, size(), titleBarColour_, -1, -2, false);
}

void Find::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int th = QFontMetrics(List1->font()).height();
    // The list's height goes in steps of 13 pixels plus 4, leaving 5 to 17 pixels below it. With
    // height 420 and top 200: 211 / 13 = 16, so 16 * 13 + 4 = 212, and 8 stay free. With no room
    // for three text rows and 10 pixels, the list keeps its height.
    const int top = List1->geometry().top();
    if (height() - top >= 3 * th + 10)
        List1->setFixedHeight(((height() - top - 9) / 13) * 13 + 4);
}

void Find::mousePressEvent(QMouseEvent* e)
{
    // The bottom five pixels are the drag strip: at height 420 a press from y = 415 on starts
    // resizing.
    if (e->button() == Qt::LeftButton && e->position().y() >= height() - 5)
        resizing_ = true;
    QWidget::mousePressEvent(e);
}

void Find::mouseMoveEvent(QMouseEvent* e)
{
    const int y = int(e->position().y());
    setCursor(resizing_ || y >= height() - 5 ? Qt::SizeVerCursor : Qt::ArrowCursor);
    if (resizing_) {
        const int th = QFontMetrics(List1->font()).height();
        // The bottom edge follows the mouse, but not above three text rows and 10 pixels below the
        // list's top. resizeEvent then fits the list to the new height.
        if (y > List1->geometry().top() + 10 + 3 * th)
            resize(width(), y);
    }
    QWidget::mouseMoveEvent(e);
}

void Find::mouseReleaseEvent(QMouseEvent* e)
{
    resizing_ = false;
    QWidget::mouseReleaseEvent(e);
}

// Returning true swallows the event; whatever is not handled here goes on to the widget it was
// meant for.
bool Find::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((o == FileSpec || o == FileSpec->lineEdit()) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            StartClick();
            return true;
        }
        if ((o == LookIn || o == LookIn->lineEdit()) && k->key() == Qt::Key_Backspace
            && (k->modifiers() & Qt::ControlModifier)) {
            LookIn->setEditText(DropLastFolder(LookIn->currentText()));
            // Puts the cursor at the end without marking text. The key is then swallowed, or the
            // editor would delete a word as well.
            LookIn->lineEdit()->end(false);
            return true;
        }
    }
    if (o == List1->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            // True for Ctrl as well as Shift: both change the selection and must not open a menu.
            const bool shift = m->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
            clickPopup_ = false;
            // Swallowed, so that the list does not reduce the selection to the line under the
            // mouse. The menu opens from a zero timer, after this event has been dealt with.
            if (m->button() == Qt::RightButton && !shift && selectedCount() > 1) {
                QTimer::singleShot(0, this, [this] { showPopup(mnuDelete_); });
                return true;
            }
            // With the single click setting, a plain left press only prepares the popup; it opens
            // on release if the mouse has hardly moved.
            if (m->button() == Qt::LeftButton && !shift && settings_.SingleClick) {
                clickPopup_ = true;
                pressAt_ = m->position().toPoint();
            }
        } else if (e->type() == QEvent::MouseMove && clickPopup_) {
            // More than 2 pixels, across and down added, count as a drag: (10,10) to (11,11) still
            // clicks, to (11,12) does not.
            if ((static_cast<QMouseEvent*>(e)->position().toPoint() - pressAt_).manhattanLength() > 2)
                clickPopup_ = false;
        } else if (e->type() == QEvent::MouseButtonRelease && clickPopup_) {
            clickPopup_ = false;
            // The list has handled the press by now, so the count includes the clicked line. The
            // timer lets the list get the release too before the menu blocks.
            if (selectedCount() == 1)
                QTimer::singleShot(0, this, [this] { showPopup(mnuMoveTo_); });
        }
    }
    return QWidget::eventFilter(o, e);
}
