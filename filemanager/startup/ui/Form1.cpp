/*
 * Builds the main window, runs its start-up and closing sequences, and carries out what the
 * program logic asks of the window. The constructor creates the child widgets while the window is
 * disabled; load() then fills the shared state, places the window, lays it out and reads the
 * panels. A layout goes from metrics() through the free LayoutMainWindow() into layout_, which
 * applyLayout() and placeFollowers() put on the widgets and which painting and the gap test read
 * too. st_.SuppressResize stops resize and state events from starting a layout while load() or
 * toggleMaximize() is changing the window.
 */
#include "Form1.h"

#include "DriveButton.h"
#include "core/Helpers.h"
#include "startup/Lifecycle.h"
#include "core/VnState.h"
#include "TitleBar.h"
#include "startup/PanelMouseActions.h"
#include "commands/MenuCommands.h"
#include "commands/CommandTable.h"
#include "commands/KeyBar.h"
#include "commands/KeyMap.h"
#include "core/KeyTables.h"
#include "tools/opening/Shell.h"
#include "startup/ui/KeyController.h"
#include "core/MenuTables.h"
#include "commands/ui/MenuController.h"
#include "tools/lists/ui/FastFolders.h"
#include "tools/find/ui/Find.h"
#include "tools/properties/ui/Props.h"
#include "tools/lists/ui/Opts.h"
#include "commands/ui/PromptWidgets.h"
#include "panels/DriveButtons.h"
#include "panels/InfoLine.h"
#include "panels/ui/Panel.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/ui/PanelMouseHandler.h"
#include "panels/ui/PanelPainting.h"
#include "panels/ui/PanelWidgets.h"
#include "panels/ui/ScrollThumb.h"
#include "settings/Settings.h"
#include "tools/opening/ToolWindows.h"
#include "tools/credits/ui/About.h"
#include "tools/clock/ui/SetClock.h"
#include "settings/ui/SettingsDialog.h"
#include "SettingsPeers.h"
#include "tools/tips/ui/Tip.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <exception>

namespace {
// A load step that fails is skipped; the next one runs.
template <class F>
void step(const char* what, F&& f)
{
    // The error goes to stderr under the step's name and no further, so load() continues with
    // whatever the failed step had already changed.
    try {
        f();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vn: %s: %s\n", what, e.what());
    } catch (...) {
        std::fprintf(stderr, "vn: %s failed\n", what);
    }
}

// Integer division drops the remainder: at 15 twips to the pixel, 9600 and 9610 twips both give
// 640 pixels.
QRect pixels(const QRect& twips)
{
    return QRect(twips.left() / kTwipsPerPixel, twips.top() / kTwipsPerPixel,
                 twips.width() / kTwipsPerPixel, twips.height() / kTwipsPerPixel);
}

// The exact inverse for whole pixels: converting the result back with pixels() gives the same
// rectangle.
QRect twips(const QRect& px)
{
    return QRect(px.left() * kTwipsPerPixel, px.top() * kTwipsPerPixel,
                 px.width() * kTwipsPerPixel, px.height() * kTwipsPerPixel);
}


const char* const kMenuTitles[6] = {"File", "Select", "Utilities", "Menu", "Settings", "Help"};
// Width in pixels of the band along each edge in which edgesAt() reports a resize.
constexpr int kSizingBorder = 4;
} // namespace

Form1::Form1(VnState& st, QWidget* parent) : QWidget(parent), QtUi(this), st_(st)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vandor"));
    // The window draws its own title bar; the sizing border is ours too.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent() could not
    // change the pointer over the borders and the panel gap.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Created disabled so that no input arrives while it is being built.
    setEnabled(false);
    // Comes before the controllers, because the menu controller is handed menu_ and panelDir_,
    // whose labels are created here.
    buildWindow();
    keys_ = new KeyController(KeyHostOf(st_), this);
    menus_ = new MenuController(MenuHostOf(st_), this, menu_, panelDir_);
}

KeyWindow* Form1::keyWindow()
{
    return keys_;
}

void Form1::showMenu(int n, int panel)
{
    menus_->open(n, panel);
}

void Form1::showFastFoldersWindow()
{
    FastFolders w(st_.ui(), st_.FastFolderList, st_.S, st_.TitleBarColour, [this] { SaveSettings(st_); },
                  this);
    w.exec();
}

void Form1::showMenuEditor()
{
    Opts w(st_.ui(), st_.UserMenuList, st_.WindowsFolder, st_.TitleBarColour, [this] { SaveSettings(st_); },
           this);
    w.exec();
}

void Form1::showSettingsDialog()
{
    // Built on the first request and kept, so the two callbacks are set once and later requests
    // only present the dialog again.
    if (!settings_) {
        settings_ = new SettingsDialog(st_, StandardSettingsPeers(st_), this);
        // WindowPositionAtClose() returns "Center" unchanged, so a different text is passed to get
        // the actual position. A normal window of 640 x 480 pixels at 100, 50 gives "1500 750 9600
        // 7200".
        settings_->windowPosition = [this] {
            ClosingWindow w;
            w.maximized = isMaximized();
            w.minimized = isMinimized();
            // For a maximized or minimized window the normal geometry is the rectangle it would
            // return to; the current geometry serves when none is known.
            w.boundsTwips = twips(normalGeometry().isValid() ? normalGeometry() : geometry());
            return WindowPositionAtClose(QStringLiteral("Remembered"), w);
        };
        // The layout goes first: it sets st_.RowsPerColumn and the panels' rectangles, and the
        // panels are then drawn to the new values.
        settings_->relayout = [this] {
            LayoutMainWindow();
            DrawPanel(st_, 1);
            DrawPanel(st_, 2);
        };
    }
    settings_->present();
}

void Form1::showAlarmWindow(bool ringing)
{
    if (!setClock_)
        setClock_ = new SetClock(st_, this);
    setClock_->present(ringing);
}

void Form1::showTipWindow()
{
    // A tip window kept hidden since an earlier showing loads its tips again; one still on screen
    // is only brought to the front.
    if (!tip_)
        tip_ = new Tip(st_.S, st_.TitleBarColour, [this] { SaveSettings(st_); }, this);
    else if (!tip_->isVisible())
        tip_->LoadTips();
    tip_->show();
    tip_->raise();
    tip_->activateWindow();
}

void Form1::showAboutWindow()
{
    if (!about_)
        about_ = new About(st_.ui(), st_.S, this);
    about_->present();
}

void Form1::titleBarChanged()
{
    if (!titleBar_)
        return;
    titleBar_->clock()->setVisible(st_.ClockVisible);
    titleBar_->alarmBell()->setVisible(st_.AlarmBellVisible);
    titleBar_->alarmBell()->setToolTip(QStringLiteral("Alarm is set for ") + st_.AlarmBellTag);
    titleBar_->butFresh()->setVisible(st_.S.ShowRefresh);
    // Set here as well as in updateClock(), so that a changed clock setting shows at once instead
    // of at the next new second.
    titleBar_->clock()->setText(ClockText(st_.S, QTime::currentTime()));
}

void Form1::showFindWindow()
{
    // Loaded when first shown, unloaded when closed (the window deletes itself then).
    if (!find_)
        find_ = new Find(st_.ui(), st_.S, st_.TitleBarColour, std::make_unique<ActivePanelsForFind>(st_), this);
    find_->Load();
}

void Form1::showPropertiesWindow()
{
    // Declared before the dialog so that it is destroyed after it and stays valid for the dialog's
    // whole life.
    ActivePanelProps panel(st_);
    Props w(st_.ui(), st_.S, panel, this);
    w.Load();
    w.exec();
}

// Creates the child widgets and connects them; their rectangles come later from applyLayout(). The
// order matters: panels_ exists before the panels are attached to it, mouse_ before the key
// buttons are, and the title bar and prompt widgets before PromptWidgets receives them.
void Form1::buildWindow()
{
    panels_ = new PanelWidgets(st_);
    titleBar_ = new TitleBar(this);
    connect(titleBar_->butXit(), &TitleButton::clicked, this, [this] {
        titleBar_->setFocus();
        close();
    });
    connect(titleBar_->butMax(), &TitleButton::clicked, this, &Form1::toggleMaximize);
    connect(titleBar_, &TitleBar::doubleClicked, this, &Form1::toggleMaximize);
    connect(titleBar_->butMin(), &TitleButton::clicked, this, [this] {
        PlayEventSound(st_.S, QStringLiteral("minimize"));
        titleBar_->setFocus();
        showMinimized();
    });
    connect(titleBar_->butFresh(), &TitleButton::clicked, this, [this] {
        titleBar_->setFocus();
        ReadBothPanels(st_);
        update();
    });
    connect(titleBar_, &TitleBar::clockMenuRequested, this, [this] { OpenAlarmWindow(st_.ui()); });
    connect(titleBar_, &TitleBar::clockDoubleClicked, this, [this] {
        // The flag is more than display: updateClock() hands it to the clock tick as bellVisible.
        st_.AlarmBellVisible = !st_.AlarmBellVisible;
        titleBarChanged();
    });
    connect(titleBar_, &TitleBar::dragStarted, this, [this](QPoint g) {
        if (isMaximized() || isMinimized())
            return;
        // Where the window system will not let a window place itself, it moves it.
        if (QGuiApplication::platformName() == QLatin1String("wayland") && windowHandle()) {
            // titleDragging_ stays false on this path, so the dragMoved and dragEnded handlers
            // below ignore the rest of the gesture.
            windowHandle()->startSystemMove();
            return;
        }
        titleDragging_ = true;
        dragStart_ = g;
    });
    connect(titleBar_, &TitleBar::dragMoved, this, [this](QPoint g) {
        if (!titleDragging_)
            return;
        // Each move adds only the distance since the last point, which then becomes the new start:
        // from 500, 300 to 510, 305 shifts the window by 10, 5.
        move(pos() + (g - dragStart_));
        dragStart_ = g;
    });
    connect(titleBar_, &TitleBar::dragEnded, this, [this](QPoint g) {
        if (!titleDragging_)
            return;
        move(pos() + (g - dragStart_));
        titleDragging_ = false;
    });

    for (int i = 0; i < 6; ++i) {
        menu_[i] = new QLabel(QString::fromLatin1(kMenuTitles[i]), this);
        menu_[i]->setObjectName(QStringLiteral("Menu%1").arg(i + 1));
        menu_[i]->adjustSize();
    }
    altFind_ = new QLineEdit(this);
    altFind_->setObjectName(QStringLiteral("AltFind"));
    altFind_->hide();

    for (int p : {1, 2}) {
        panelDir_[p] = new QLabel(this);
        panelDir_[p]->setObjectName(QStringLiteral("PanelDir%1").arg(p));
        // Plain text, because a label left to itself may take markup-like characters in a folder
        // name for rich text.
        panelDir_[p]->setTextFormat(Qt::PlainText);
        panelInfo_[p] = new QLabel(this);
        panelInfo_[p]->setObjectName(QStringLiteral("PanelInfo%1").arg(p));
        panelInfo_[p]->setTextFormat(Qt::PlainText);
        panelInfo_[p]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        panelInfo_[p]->setWordWrap(true);
        panel_[p] = new Panel(st_, p, this);
        panel_[p]->setObjectName(QStringLiteral("Panel%1").arg(p));
        thumb_[p] = new ScrollThumb(st_.Panel[p], p, this);
        thumb_[p]->setObjectName(QStringLiteral("HSB%1").arg(p));
        panels_->attach(p, panel_[p], thumb_[p], panelDir_[p], panelInfo_[p]);
    }
    mouse_ = new PanelMouseHandler(this, std::make_unique<PanelMouseControl>(st_, MakePanelMouseActions(st_)));
    for (int p : {1, 2})
        mouse_->attach(p, panel_[p], thumb_[p], panelInfo_[p]);

    promptPath_ = new QLabel(this);
    promptPath_->setObjectName(QStringLiteral("PromptPath"));
    promptPath_->setTextFormat(Qt::PlainText);
    promptPath_->setFrameShape(QFrame::Box);
    promptPath_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    prompt_ = new QLineEdit(this);
    prompt_->setObjectName(QStringLiteral("Prompt"));
    prompt_->setFrame(false);
    mruButton_ = new QPushButton(QString(QChar(0x25BC)), this);
    mruButton_->setObjectName(QStringLiteral("MRUButton"));
    mruButton_->setToolTip(QStringLiteral("Recent commands"));
    // Without a focus policy of its own, a click on the button leaves the keyboard focus where it
    // was, for example in the prompt.
    mruButton_->setFocusPolicy(Qt::NoFocus);
    mru_ = new QListWidget(this);
    mru_->setObjectName(QStringLiteral("MRU"));
    mru_->hide();
    promptWidgets_ = new PromptWidgets(PromptHostOf(st_), {this, promptPath_, prompt_, mruButton_, mru_, titleBar_,
                                             [this](int p) { return panelWidget(p); }});

    for (int n = 1; n <= 12; ++n) {
        key_[n] = new QPushButton(this);
        key_[n]->setObjectName(QStringLiteral("Key%1").arg(n));
        key_[n]->setFocusPolicy(Qt::NoFocus);
        key_[n]->setAccessibleDescription(QStringLiteral("F%1").arg(n));   // the key that presses it
        mouse_->attachKeyButton(n, key_[n]);
    }

    clockTimer_ = new QTimer(this);
    // Slightly under a second, so that a tick that comes a little late seldom skips a displayed
    // second. The extra ticks this causes end at the newSecond test in updateClock().
    clockTimer_->setInterval(950);
    connect(clockTimer_, &QTimer::timeout, this, &Form1::updateClock);
}

Form1::~Form1()
{
    // Created without a parent, so it is deleted by hand. This runs before the QWidget base
    // destroys the child widgets that were attached to it.
    delete panels_;
}

QWidget* Form1::panelWidget(int p) const
{
    // p is 1 or 2; buildWindow() fills only those slots.
    return panel_[p];
}

// The steps build on one another: the settings supply the picture, the entry width and the window
// position; the drive list and the entry width feed metrics(); and the window is placed before the
// layout reads its size. Moving a step means checking what the later ones read.
void Form1::load()
{
    setBusy(true);
    // Until this is set, refreshInfoLine() does nothing.
    infoLineFollows_ = true;
    step("folders", [&] { PrepareFolders(st_); });
    step("clock", [&] {
        titleBar_->clock()->setToolTip(
            QLocale::system().toString(QDate::currentDate(), QStringLiteral("dddd, d MMMM yyyy")));
    });
    step("settings", [&] {
        // The desktop's general font comes first: it is what "the first installed font"
        // means here. Families are kept without their foundry.
        st_.InstalledFonts.clear();
        const QString general = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        if (!general.isEmpty())
            st_.InstalledFonts << PlainFontFamily(general);
        // The general family is not filtered out here, so it can stand in the list twice: first,
        // and again in its usual place.
        for (const QString& family : QFontDatabase::families())
            st_.InstalledFonts << PlainFontFamily(family);
        LoadSettings(st_);
    });
    step("key tables", [&] {
        refreshKeyBar();
    });
    step("clock caption", [&] { updateClock(); });
    step("help file", [&] {
        const QString help = st_.ProgramPath + QStringLiteral("vn.html");
        // An empty HelpFile records that the page is not there.
        st_.HelpFile = PathExists(help) ? help : QString();
    });
    step("drive buttons", [&] { buildDriveButtons(); });
    step("background picture", [&] {
        // An empty name or one beginning with "!" is not painted. The picture is prepared for the
        // whole screen, as the window has not been placed yet.
        const QString& pic = st_.S.BackGroundPicture;
        if (!pic.isEmpty() && !pic.startsWith(QLatin1Char('!')) && screen())
            PaintBackground(st_.S, screen()->size());
    });
    step("panel font", [&] {
        ApplyPanelFont(st_);
        // From here on the width in use is st_.EntryWidth; UnloadState() copies it back into the
        // settings before they are saved.
        st_.EntryWidth = st_.S.EntryWidth.value();
    });
    step("window placement", [&] { placeWindow(); });
    step("layout", [&] { LayoutMainWindow(); });
    // Ends the disabling begun in the constructor; the busy pointer stays until the panels have
    // been drawn.
    setEnabled(true);
    step("panels", [&] {
        ApplyFileColours(st_);
        ReadBothPanels(st_);
        ApplyFileColours(st_);
    });
    step("clock timer", [&] { clockTimer_->start(); });

    // placeWindow() has already shown a maximized or minimized window, so only a normal one is
    // shown here. The resize event that comes with it is ignored, and the explicit layout that
    // follows does the work once.
    st_.SuppressResize = true;
    if (!isMinimized() && !isMaximized())
        show();
    st_.SuppressResize = false;
    LayoutMainWindow();
    for (int p : {1, 2})
        DrawPanel(st_, p);
    panel_[1]->setFocus();
    setBusy(false);
    // Lets the window paint itself before the tip window may open over it.
    QApplication::processEvents();
    step("tips", [&] {
        if (st_.S.ShowTipsAtStartUp)
            OpenTipWindow(st_.ui());
    });
}

// Collects the measurements the layout arithmetic needs from the window, its font and the state,
// so a change of any of these takes effect at the next LayoutMainWindow(). The lower limits keep
// an entry height or a drive count of 0 out of that arithmetic.
LayoutMetrics Form1::metrics() const
{
    LayoutMetrics m;
    const QFontMetrics fm(font());
    m.clientWidth = width();
    m.clientHeight = height();
    m.entryWidth = int(st_.EntryWidth);
    m.entryHeight = int(std::max<std::int64_t>(1, st_.EntryHeight));
    m.textHeight = fm.height();
    // Measured as a block instead of tripling the text height, since the spacing between lines
    // counts too. The 1000 x 1000 area is only room to measure in.
    m.threeLinesHeight = fm.boundingRect(QRect(0, 0, 1000, 1000), 0, QStringLiteral("W\nW\nW")).height();
    m.menuHeight = fm.height() + 2;
    m.driveButtonSide = fm.height() + 5;
    m.driveCount = std::max(1, int(st_.DriveLetters.size()));
    // A 13-pixel font would give 21, so the minimum of 22 applies; an 18-pixel font gives 26.
    m.keyHeight = std::max(22, fm.height() + 8);
    for (int i = 0; i < 6; ++i)
        m.menuTitleWidths[i] = fm.horizontalAdvance(menu_[i]->text()) + 2;
    QFont bold = font();
    bold.setBold(true);
    m.titleWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Vandor")) + 8;
    // The second sample is written as the settings ask, so a clock text longer than 00:00:00 still
    // gets enough room.
    m.clockWidth = std::max(fm.horizontalAdvance(QStringLiteral("00:00:00")),
                            fm.horizontalAdvance(ClockText(st_.S, QTime(23, 59, 58)))) + 6;
    m.altFindWidth = 120;
    return m;
}

void Form1::LayoutMainWindow()
{
    const LayoutMetrics m = metrics();
    // The :: selects the free function from Layout.h; without it the name would find this method,
    // which takes no arguments.
    MainLayout l = ::LayoutMainWindow(m);
    // When the window is too small, layout_, the row count and the widgets all stay as they were.
    if (!l.applied)
        return;
    layout_ = l;
    st_.RowsPerColumn = std::max(1, l.rowsPerColumn);
    // A minimized window keeps the new layout and row count but leaves its widgets alone;
    // changeEvent() lays out again when it comes back.
    if (isMinimized())
        return;
    // Updates are held back while the many children move, and one repaint follows at the end.
    setUpdatesEnabled(false);
    applyLayout();
    setUpdatesEnabled(true);
    update();
}

void Form1::applyLayout()
{
    const MainLayout& l = layout_;
    titleBar_->setGeometry(l.titleBar);
    titleBar_->clock()->setGeometry(l.clock);
    titleBar_->alarmBell()->setGeometry(l.alarmBell);
    titleBar_->title()->setGeometry(l.title);
    // The four title buttons keep their own size; only their corner comes from the layout.
    titleBar_->butXit()->move(l.butXit.topLeft());
    titleBar_->butMax()->move(l.butMax.topLeft());
    titleBar_->butMin()->move(l.butMin.topLeft());
    titleBar_->butFresh()->move(l.butFresh.topLeft());
    titleBarChanged();
    titleBar_->show();
    for (int i = 0; i < 6; ++i)
        menu_[i]->setGeometry(l.menu[i]);
    altFind_->setGeometry(l.altFind);
    // Only hides the box: it starts hidden in buildWindow(), and a layout that has room for it
    // must not open it.
    if (!l.altFindFits)
        altFind_->hide();
    for (int n = 1; n <= 12; ++n) {
        key_[n]->setGeometry(l.key[n]);
        FitKeyCaption(key_[n]);
    }
    mru_->setGeometry(l.mru);
    placeFollowers();
    // Hands the prompt its own text back, so a half-typed command survives while the path label
    // and the box are fitted to the new width.
    ShowPrompt(0, prompt_->text());
}

// The panels and what stands above and below them.
void Form1::placeFollowers()
{
    const MainLayout& l = layout_;
    for (int p : {1, 2}) {
        panel_[p]->setGeometry(l.panel[p]);
        panel_[p]->show();
        // The two counts can differ: metrics() asks for room for at least one button even without
        // drives, and a rebuilt drive list can be ahead of the kept layout. Stopping at the
        // shorter one keeps both indexes in range.
        for (std::size_t b = 0; b < drives_[p].size() && b < l.driveButtons[p].size(); ++b) {
            drives_[p][b]->setGeometry(l.driveButtons[p][b]);
            drives_[p][b]->raise();
            drives_[p][b]->show();
        }
        panelDir_[p]->setGeometry(l.panelDir[p]);
        panelDir_[p]->show();
        panelInfo_[p]->setGeometry(l.panelInfo[p]);
        panelInfo_[p]->show();
    }
    panels_->layoutChanged(st_.ui());
}

void Form1::ShowPrompt(int panel, const QString& text)
{
    const int p = panel == 0 ? st_.ActivePanel : panel;
    const PanelState& ps = st_.Panel[p];
    QString caption = ps.PanelPath + QLatin1Char('>');
    const QFontMetrics fm(promptPath_->font());
    // In a window 640 pixels wide, a path of 616 pixels or more is cut down to its drive: a long
    // folder on D is shown as D:\...\>.
    if (fm.horizontalAdvance(caption) >= width() - 24)
        caption = ps.PanelDrive + QStringLiteral(":\\...\\>");
    promptPath_->setText(caption);
    prompt_->setText(text);
    // Before the first successful layout there are no rectangles to place the prompt by. The texts
    // set above are kept, and applyLayout() comes back here.
    if (!layout_.applied)
        return;
    const PromptLayout pl = LayoutPrompt(layout_, fm.height(), fm.horizontalAdvance(caption) + 4,
                                         fm.height());
    promptPath_->setGeometry(pl.promptPath);
    prompt_->setGeometry(pl.prompt);
    prompt_->setVisible(pl.promptVisible);
    mruButton_->setGeometry(pl.mruButton);
    promptPath_->show();
    mruButton_->show();
    prompt_->raise();
    mruButton_->raise();
}

QString Form1::promptText()
{
    return prompt_->text();
}

void Form1::setPromptText(const QString& text, bool focus)
{
    promptWidgets_->setText(text, focus);
}

void Form1::toggleRunHistory()
{
    promptWidgets_->toggleHistory();
}

void Form1::refreshKeyBar()
{
    // The layer is chosen first, because the captions, tooltips and enabled flags below are then
    // read from st_.Keys.Bar.
    ShowKeyLayer(st_.Keys.Bar, 0);
    for (int n = 1; n <= 12; ++n) {
        key_[n]->setText(st_.Keys.Bar.caption[n]);
        key_[n]->setToolTip(st_.Keys.Bar.tooltip[n]);
        key_[n]->setEnabled(st_.Keys.Bar.enabled[n]);
        FitKeyCaption(key_[n]);
    }
}

// Can run again for a changed drive list: the old buttons are deleted and their pointers cleared
// before new ones are made. New buttons get their rectangles from placeFollowers(), so a layout
// has to follow.
void Form1::buildDriveButtons()
{
    BuildDriveButtons(st_, st_.ui());
    for (int p : {1, 2}) {
        for (DriveButton* b : drives_[p])
            delete b;
        drives_[p].clear();
        for (int n = 0; n < st_.DriveLetters.size(); ++n) {
            // Indexes count from 1, so the handlers below look the letter up at index - 1: with
            // drives A, C and D, button 2 is C.
            auto* b = new DriveButton(p, n + 1, st_.DriveLetters[n], this);
            connect(b, &DriveButton::pressed, this,
                    [this](int panel, int index, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
                        // A plain click plays it in PressDriveButton, once.
                        if (button != Qt::LeftButton || mods != Qt::NoModifier)
                            PlayEventSound(st_.S, QStringLiteral("MenuCommand"));
                        if (button != Qt::LeftButton)
                            return;
                        if (mods == Qt::ControlModifier) {
                            // Ctrl+click opens the drive in the desktop's own file browser.
                            ShellOpen(st_.ui(), QString(st_.DriveLetters[index - 1]) + QStringLiteral(":"));
                            return;
                        }
                        // Left clicks with Shift, Alt or a combination end here with the sound
                        // alone.
                        if (mods == Qt::NoModifier)
                            PressDriveButton(st_, panel, index);
                    });
            connect(b, &DriveButton::hovered, this, [this, b](int, int index) {
                // Sizes change while the program runs: asked again at every visit.
                const QString tip = DriveButtonTooltip(st_.DriveLetters[index - 1]);
                b->setToolTip(tip);
                if (tip.isEmpty())
                    b->unsetCursor();
            });
            // Stands until the first hover replaces it.
            b->setToolTip(QStringLiteral("Drive ") + st_.DriveLetters[n] + QStringLiteral(":"));
            drives_[p].push_back(b);
        }
    }
    // New buttons have neither face nor mark; this call gives them both, the mark through
    // driveMarksChanged().
    applyTitleBarColour();
}

// MarkedDrive is compared with the buttons' indexes counted from 1, so at most one letter in each
// panel is underlined, and a value that matches none clears them all.
void Form1::driveMarksChanged()
{
    for (int p : {1, 2})
        for (DriveButton* b : drives_[p])
            b->setMarked(b->index() == st_.MarkedDrive[p]);
}

void Form1::applyTitleBarColour()
{
    if (!titleBar_)
        return;
    const QColor c = ToQColor(st_.TitleBarColour);
    titleBar_->setColours(c, st_.S.ItemGradientFill);
    setMessageTopColour(c);
    // Drawn once per colour change and given to the buttons of both panels.
    const QPixmap face = DrawDriveButtonFace(c, palette().button().color());
    for (int p : {1, 2})
        for (DriveButton* b : drives_[p])
            b->setFace(face);
    driveMarksChanged();
}

void Form1::applyCursorColour()
{
    for (int p : {1, 2})
        if (panel_[p])
            panel_[p]->update();
}

void Form1::applyPanelColour()
{
    if (panels_)
        panels_->backgroundChanged();
}

void Form1::setPanelDir(int p, const QString& text)
{
    panels_->setPanelDir(p, text);
}

void Form1::setPanelInfo(int p, const QString& text)
{
    panels_->setPanelInfo(p, text);
}

void Form1::panelChanged(int p)
{
    panels_->panelChanged(p);
}

QRect Form1::panelGeometry(int p)
{
    return panels_->panelGeometry(p);
}

int Form1::textHeight(const PanelFont& font, const QString& text)
{
    return panels_->textHeight(font, text);
}

void Form1::refreshInfoLine(int p)
{
    if (infoLineFollows_)
        UpdateInfoLineHook(st_, p);
}

void Form1::updateClock()
{
    // A failing tick (a drive that is not ready) ends quietly; the next one tries again.
    try {
        ClockWatch watch;
        // The empty first entry makes the position in the list equal the panel number.
        watch.drives = {QString(), st_.Panel[1].PanelDrive, st_.Panel[2].PanelDrive};
        watch.bellVisible = st_.AlarmBellVisible;
        watch.bellTag = st_.AlarmBellTag;
        watch.freeSpaceChanged = [this](int p) { UpdateInfoLine(st_, p); };
        const ClockTick tick = TickClock(st_.S, watch, clock_, QDateTime::currentDateTime());
        // The timer runs faster than once a second, so some ticks fall into a second already shown
        // and have nothing to do.
        if (!tick.newSecond)
            return;
        QLabel* clock = titleBar_->clock();
        if (clock->text() != tick.clockText)
            clock->setText(tick.clockText);
        const QString today = QLocale::system().toString(QDate::currentDate(), QStringLiteral("dddd, d MMMM yyyy"));
        // Compared at each new second, so the date moves on at midnight while the program keeps
        // running.
        if (clock->toolTip() != today)
            clock->setToolTip(today);
        if (!tick.ring)
            return;
        showAlarmWindow(true);
        const QString message = RingAlarm(st_.S);
        // Asked once this tick is over, so that the clock and the drive watch go on
        // ticking while the message is up.
        if (!message.isEmpty())
            QTimer::singleShot(0, this, [this, message] {
                // Over the alarm window, which stays on top.
                QWidget* over = setClock_ && setClock_->isVisible() ? static_cast<QWidget*>(setClock_) : this;
                messageBoxOver(over, message, QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
            });
    } catch (...) {
    }
}

void Form1::toggleMaximize()
{
    const MainWindowState::BusyScope busy(st_);
    // Set before the window state changes, so that resizeEvent() and changeEvent() neither lay out
    // nor touch IsMaximized and the button while this method does both.
    st_.SuppressResize = true;
    titleBar_->setFocus();
    if (st_.IsMaximized) {
        PlayEventSound(st_.S, QStringLiteral("restoredown"));
        showNormal();
        st_.IsMaximized = false;
        titleBar_->butMax()->setKind(TitleButton::Maximize);
    } else {
        PlayEventSound(st_.S, QStringLiteral("maximize"));
        showMaximized();
        st_.IsMaximized = true;
        titleBar_->butMax()->setKind(TitleButton::Restore);
    }
    setBusy(true);
    // Delivers the queued resize and state events while they are still suppressed and lets the
    // window reach its new size; only then is it measured for the layout.
    QApplication::processEvents();
    LayoutMainWindow();
    DrawPanel(st_, 1);
    DrawPanel(st_, 2);
    setBusy(false);
    st_.SuppressResize = false;
}

QRect Form1::availableScreen() const
{
    // The available area leaves out task bars and docks; 1024 x 768 stands in when the window has
    // no screen.
    return screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The normal window of 640 x 480 pixels in the middle of the screen.
QRect Form1::centredBounds() const
{
    const QRect s = availableScreen();
    // CentredBoundsTwips() counts from 0, 0, so the result is moved to where the screen begins.
    // For an available area of 1920 x 1040 at 1920, 0 it gives 640, 280, which becomes 2560, 280.
    return pixels(CentredBoundsTwips(s.width(), s.height())).translated(s.topLeft());
}

void Form1::placeWindow()
{
    const QRect screen = availableScreen();
    // At a large scale factor the classic 640 x 480 is larger than the screen.
    const QRect centred = FitOnScreen(centredBounds(), screen, minimumSize());
    const WindowPlacement p = st_.S.WindowPosition.value();
    switch (p.kind) {
    case WindowPlacement::Center:
        setGeometry(centred);
        break;
    case WindowPlacement::Maximized:
        // Set before maximizing, so that the window has a sensible normal rectangle to return to
        // when it is restored.
        setGeometry(centred);
        showMaximized();
        st_.IsMaximized = true;
        titleBar_->butMax()->setKind(TitleButton::Restore);
        break;
    case WindowPlacement::Minimized:
        setGeometry(centred);
        showMinimized();
        break;
    case WindowPlacement::Bounds: {
        // The test below leaves out a 20-pixel rim: a window 640 wide at x = -630 reaches to x =
        // 9, shrinks to -11 and so misses a screen that begins at 0, and it opens centred.
        QRect r = pixels(p.twips);
        // A stored position far off the screen, or of no size, opens where it can be seen.
        if (r.width() < 100 || r.height() < 100 || !screen.intersects(r.adjusted(20, 20, -20, -20)))
            r = centred;
        // A stored window that hangs partly over an edge is moved fully inside, and one larger
        // than the screen is shrunk, though not below the minimum size.
        setGeometry(FitOnScreen(r, screen, minimumSize()));
        break;
    }
    }
}

void Form1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Before the window is visible load() does the layout itself, and during a suppressed change
    // the code that set the flag does.
    if (!isVisible() || st_.SuppressResize)
        return;
    LayoutMainWindow();
}

void Form1::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // A box that took a modifier's release leaves the key bar on that layer: back with
    // the keyboard, the bar shows the modifiers held now.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        ShowKeyBarLayer(st_, ClassicShift(QGuiApplication::queryKeyboardModifiers()));
    if (e->type() != QEvent::WindowStateChange || st_.SuppressResize)
        return;
    // The window system can maximize or restore the window without toggleMaximize(), so the flag
    // and the button follow the real state here. Minimizing leaves the flag alone, so a maximized
    // window that comes back from the task bar is still counted as maximized.
    if (isMaximized() && !st_.IsMaximized) {
        st_.IsMaximized = true;
        titleBar_->butMax()->setKind(TitleButton::Restore);
    } else if (!isMaximized() && !isMinimized() && st_.IsMaximized) {
        st_.IsMaximized = false;
        titleBar_->butMax()->setKind(TitleButton::Maximize);
    }
    if (!isMinimized())
        LayoutMainWindow();
}

void Form1::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // Without a layout there are no rule positions yet, so only the background is painted.
    if (!layout_.applied)
        return;
    // The etched rule under the menu row.
    p.setPen(palette().dark().color());
    p.drawLine(layout_.shadowRule.left(), layout_.shadowRule.top(), layout_.shadowRule.right(),
               layout_.shadowRule.top());
    p.setPen(palette().light().color());
    p.drawLine(layout_.lightRule.left(), layout_.lightRule.top(), layout_.lightRule.right(),
               layout_.lightRule.top());
    // The sizing border.
    p.setPen(palette().shadow().color());
    // One pixel less each way, because an outline drawn on the full rectangle would put its right
    // and bottom lines outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Near a corner two edges are returned together. In a window 640 wide, x from 0 to 3 is the left
// edge and x from 636 on the right one; a maximized window has none.
Qt::Edges Form1::edgesAt(QPoint pos) const
{
    Qt::Edges edges;
    if (isMaximized())
        return edges;
    if (pos.x() < kSizingBorder) edges |= Qt::LeftEdge;
    if (pos.x() >= width() - kSizingBorder) edges |= Qt::RightEdge;
    if (pos.y() < kSizingBorder) edges |= Qt::TopEdge;
    if (pos.y() >= height() - kSizingBorder) edges |= Qt::BottomEdge;
    return edges;
}

void Form1::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (const Qt::Edges edges = edgesAt(pos); edges && e->button() == Qt::LeftButton) {
        // The window system runs the resize from here. The busy hold below is not taken, because
        // the matching release may never reach this window.
        if (windowHandle())
            windowHandle()->startSystemResize(edges);
        return;
    }
    st_.holdBusy();   // until the button is released
    // The thumbs would stand in the wrong place while the panels change width, so they are hidden;
    // the release handler redraws both panels.
    if (e->button() == Qt::LeftButton && InPanelGap(layout_, pos.x(), pos.y())) {
        gapDragging_ = true;
        thumb_[1]->hide();
        thumb_[2]->hide();
    }
}

void Form1::mouseMoveEvent(QMouseEvent* e)
{
    hideQuickPreview();
    const QPoint pos = e->position().toPoint();
    if (!gapDragging_) {
        const Qt::Edges edges = edgesAt(pos);
        // Opposite corners share a diagonal pointer. The two named here are top left and bottom
        // right; the plain test for edges after them catches top right and bottom left.
        if (edges == Qt::LeftEdge || edges == Qt::RightEdge)
            setCursor(Qt::SizeHorCursor);
        else if (edges == Qt::TopEdge || edges == Qt::BottomEdge)
            setCursor(Qt::SizeVerCursor);
        else if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
            setCursor(Qt::SizeFDiagCursor);
        else if (edges)
            setCursor(Qt::SizeBDiagCursor);
        else
            setCursor(InPanelGap(layout_, pos.x(), pos.y()) ? Qt::SizeHorCursor : Qt::ArrowCursor);
        return;
    }
    if (!(e->buttons() & Qt::LeftButton))
        return;
    // Changes the panel rectangles in layout_ directly, so only the panels and what follows them
    // are placed again. A full layout starts from metrics() alone, so the moved gap lasts until
    // the next one.
    DragGap(metrics(), layout_, pos.x());
    placeFollowers();
}

void Form1::mouseReleaseEvent(QMouseEvent*)
{
    // Gives back the hold taken in mousePressEvent().
    st_.releaseBusy();
    if (gapDragging_) {
        gapDragging_ = false;
        // The contents are redrawn once at the end rather than at each step of the drag.
        DrawPanel(st_, 1);
        DrawPanel(st_, 2);
        setCursor(Qt::ArrowCursor);
    }
    setFocus();
}

void Form1::closeEvent(QCloseEvent* e)
{
    unload();
    e->accept();
    // Ends the event loop even while other windows, such as the settings dialog, are still open.
    QApplication::quit();
}

void Form1::unload()
{
    // Saving happens once, however many close events arrive.
    if (unloaded_)
        return;
    unloaded_ = true;
    DeleteTempFiles(st_);

    // The state and size are read first, since the branch below may hide and move the window.
    ClosingWindow w;
    w.maximized = isMaximized();
    w.minimized = isMinimized();
    w.clientWidth = width();
    w.clientHeight = height();
    QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    if (!w.maximized && !w.minimized && TooSmallToLayOut(st_, w.clientWidth, w.clientHeight)) {
        // A window too small to lay out is not worth remembering, so the centred rectangle is
        // stored instead. Hiding first keeps the jump from being seen.
        normal = centredBounds();
        hide();
        setGeometry(normal);
    }
    w.boundsTwips = twips(normal);
    // Must be set before UnloadState(), which writes all the settings.
    st_.S.WindowPosition.setText(WindowPositionAtClose(st_.S.WindowPosition.text(), w));
    UnloadState(st_);
}
