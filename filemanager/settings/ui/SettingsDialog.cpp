/*
 * Shows the settings on four sliding pages and lets the main window follow the edits. The control
 * handlers write into st_ at once, so OK has only to check and save, while Cancel reads the store
 * back over the edits. fill() goes the other way, from the settings to the controls, under a busy
 * scope that the handlers look at, or filling a control would count as an edit.
 * rememberedBackground_ holds the picture setting of the last fill or OK, or a value nothing
 * equals, and so decides whether OK repaints. The hooks in peers_ may be empty and are tested
 * before use.
 */
#include "SettingsDialog.h"

#include "settings/Settings.h"
#include "settings/SettingsChecks.h"
#include "core/Helpers.h"
#include "core/VnState.h"
#include "core/UiPort.h"

#include "platform/Fs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kTitle = QStringLiteral("Vandor settings");
// A remembered background no setting can equal: the next OK repaints.
const QString kForceRepaint = QStringLiteral("\x01");

// One check box of the General page. The setting name is also its key in general_, the end of its
// object name and what generalClicked() receives.
struct GeneralBox {
    const char* caption;
    const char* setting;
    // The on/off setting the box edits; nullptr for the boxes that edit something else.
    bool (*get)(const Settings&);
    void (*set)(Settings&, bool);
};
#define FLAG(name) [](const Settings& s) -> bool { return s.name; }, [](Settings& s, bool on) { s.name = on; }
// The order is the layout, ten boxes to a column. The access letters differ from row to row, and a
// new row must keep that, since keyPressEvent() clicks the first enabled box with the letter. A
// row without accessors needs its own branch in fill(), which otherwise calls get, and in
// generalClicked().
const GeneralBox kGeneral[] = {
    {"&Show hidden files", "ShowHiddenFiles", FLAG(ShowHiddenFiles)},
    {"Show file &date/time in Info", "ShowFileDateTime", FLAG(ShowFileDateTime)},
    {"S&how clock in titlebar", "ShowClock", nullptr, nullptr},
    {"Sh&ow seconds", "ShowSeconds", FLAG(ShowSeconds)},
    {"Show &box under cursor", "ShowUnderCursor", FLAG(ShowUnderCursor)},
    {"Show &Refresh button", "ShowRefresh", FLAG(ShowRefresh)},
    {"&Insert moves down", "InsMovesDown", FLAG(InsMovesDown)},
    {"Pre&view pictures under cursor", "QuickPicturePreview", FLAG(QuickPicturePreview)},
    {"&Enable Single Click", "SingleClick", FLAG(SingleClick)},
    {"&Auto slide down menus ", "SlideMenu", FLAG(SlideMenu)},
    {"&Play sound", "PlaySound", FLAG(PlaySound)},
    {"F3 starts te&xt editor", "UseTextEditor", FLAG(UseTextEditor)},
    {"Show file &quick info", "ShowInfo", FLAG(ShowInfo)},
    {"Me&nu animation", "MenuAnimation", FLAG(MenuAnimation)},
    {"&Graphic viewer animation", "GraphicViewerAnimation", FLAG(GraphicViewerAnimation)},
    {"Save &window position", "WindowPosition", nullptr, nullptr},
    {"&Clear Read-Only on CD files", "ClearReadOnly", FLAG(ClearReadOnly)},
    {"Gradien&t fill objects", "ItemGradientFill", FLAG(ItemGradientFill)},
    {"Gradient &fill panels", "GradientFillPanels", FLAG(GradientFillPanels)},
    {"Se&lect folders", "SelectFolders", FLAG(SelectFolders)},
};
#undef FLAG

// The entry of kGeneral for a setting name, nullptr when there is none.
const GeneralBox* generalOf(const QString& name)
{
    for (const GeneralBox& b : kGeneral)
        if (name == QLatin1String(b.setting))
            return &b;
    return nullptr;
}

struct ColourRow {
    const char* caption;
    ColourSetting Settings::*member;
};
// Row 0 is a filler: the numbers 1 to 7 are used as they are for colours_, the object names and
// the cases of chooseColour().
const ColourRow kColours[8] = {
    {nullptr, nullptr},
    {"Title bar color", &Settings::TitleBar},
    {"Panels color", &Settings::Panels},
    {"Cursor color", &Settings::Cursor},
    {"Used space color (chart)", &Settings::UsedSpace},
    {"Free space color (chart)", &Settings::FreeSpace},
    {"Filename color", &Settings::Filename},
    {"Selected filename color", &Settings::SelectedFilename},
};

// Indexed by radio button number, 1 to 5, which is also the digit typed on the Misc page; slot 0
// has no button.
const SortBy kSortValues[6] = {SortBy::Other, SortBy::Name, SortBy::Extension, SortBy::Size, SortBy::Date, SortBy::Special};
const char* const kSortCaptions[6] = {nullptr, "&1. Name", "&2. Extension", "&3. Size",
                                      "&4. Date/Time", "&5. Special"};

struct PathRow {
    const char* caption;
    const char* setting;
    QString Settings::*member;
    const char* chooserTitle;
};
const PathRow kPaths[] = {
    {"Vandor path:", "Path", &Settings::Path, "Locate Vandor path:"},
    {"Media player:", "MediaPlayer", &Settings::MediaPlayer, "Choose media player"},
    {"Graphic editor:", "GraphicEditor", &Settings::GraphicEditor, "Choose graphic editor"},
    {"Text editor:", "TextEditor", &Settings::TextEditor, "Choose text editor"},
};

QColor toQColor(std::uint32_t c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

bool isDesktopPicture(const QString& setting) { return UpperCase(setting) == QLatin1String("DESKTOP"); }

// The access letter of a caption ("Show &box" -> 'b'), 0 when none.
QChar accessLetter(const QString& caption)
{
    const qsizetype i = caption.indexOf(QLatin1Char('&'));
    return i >= 0 && i + 1 < caption.size() ? caption[i + 1].toLower() : QChar();
}

} // namespace

// The row of self-drawn tabs above the pages.
class SettingsTabs : public QWidget {
public:
    SettingsTabs(VnState& st, std::function<void(QPainter&, QSize)> gradient, QWidget* parent)
        : QWidget(parent), st_(st), gradient_(std::move(gradient))
    {
        setObjectName(QStringLiteral("Tabs"));
        for (const char* c : {"General", "Colors", "Paths", "Misc"})
            captions_ << QString::fromLatin1(c);
        // Tall enough for the caption below the 4 pixels a tab grows by, at any font.
        height_ = std::max(22, fontMetrics().height() + 6);
        int x = 0;
        for (const QString& c : captions_) {
            const int w = fontMetrics().horizontalAdvance(c) + 40;
            rects_.push_back(QRect(x, 0, w, height_));
            x += w;
        }
        setFixedSize(x, height_);
        grow_.assign(captions_.size(), 0);
    }
    std::function<void(int)> onClick;
    int active = 0;
    // During the page change: how many pixels each tab has grown (0 inactive .. 4 active).
    std::vector<int> grow_;

    // Puts the tabs at rest, whatever step an animation reached. The dialog calls it once at the
    // start too, as grow_ begins with zeros and no tab would stand out.
    void settle()
    {
        for (int i = 0; i < int(grow_.size()); ++i)
            grow_[std::size_t(i)] = i == active ? 4 : 0;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor face = palette().color(QPalette::Button);
        for (int i = 0; i < int(rects_.size()); ++i) {
            const int g = grow_[std::size_t(i)];
            // The bottom stays and the top moves: with a height of 22, an inactive tab starts at 4
            // and is 18 high, the active one starts at 0 and has all 22.
            const QRect r = rects_[std::size_t(i)].adjusted(0, 4 - g, 0, 0);
            p.save();
            p.setClipRect(r);
            p.translate(r.topLeft());
            // From the title bar colour (-2) down to the button face (-1).
            const int band = height_ - 4;
            if (st_.S.ItemGradientFill && gradient_)
                gradient_(p, QSize(r.width(), band));
            else
                p.fillRect(QRect(0, 0, r.width(), band), toQColor(st_.TitleBarColour));
            // The band is as high as an inactive tab. An active one is 4 rows higher, and these
            // rows get the button face, which joins it to the page below. The rectangle is taller
            // than needed; the clip cuts it.
            p.fillRect(QRect(0, band, r.width(), r.height()), face);
            // A raised edge whose bottom lies below the picture.
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(0, 0, r.width() - 1, 0);
            p.drawLine(0, 0, 0, r.height() + 2);
            p.setPen(palette().color(QPalette::Shadow));
            p.drawLine(r.width() - 1, 0, r.width() - 1, r.height() + 2);
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(QPoint(20, 4 + fontMetrics().ascent()), captions_[i]);
            p.restore();
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        for (int i = 0; i < int(rects_.size()); ++i)
            if (rects_[std::size_t(i)].contains(e->position().toPoint()) && onClick)
                onClick(i);
    }

private:
    VnState& st_;
    std::function<void(QPainter&, QSize)> gradient_;
    QStringList captions_;
    std::vector<QRect> rects_;
    int height_ = 22;
};

ColourButton::ColourButton(const QString& caption, std::function<QColor(const QColor&)> textOn, QWidget* parent)
    : QWidget(parent), caption_(caption), textOn_(std::move(textOn))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ColourButton::setColour(std::uint32_t colour)
{
    colour_ = colour;
    update();
}

QSize ColourButton::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(caption_) + 24, fontMetrics().height() + 12);
}

void ColourButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor c = toQColor(colour_);
    p.fillRect(rect(), c);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(palette().color(QPalette::Shadow));
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    // Black or white on the colour shown: the inverse of a middle grey is a middle grey.
    const QColor text = textOn_ ? textOn_(c) : palette().color(QPalette::ButtonText);
    p.setPen(text);
    p.drawText(rect(), Qt::AlignCenter, caption_);
    if (hasFocus()) {
        p.setPen(QPen(text, 1, Qt::DotLine));
        // drawRect() with a pen of one pixel covers one column and row more than the rectangle, so
        // -4 matches 3: on a width of 100 the frame runs from 3 to 96 and leaves three pixels on
        // either side.
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void ColourButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

void ColourButton::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Builds the controls but puts no settings in them; present() does that through fill(). The hooks
// are read from peers_, as the parameter has been moved from.
SettingsDialog::SettingsDialog(VnState& st, SettingsDialogPeers peers, QWidget* parent)
    : QDialog(parent), st_(st), peers_(std::move(peers))
{
    setObjectName(QStringLiteral("Settings"));
    setWindowTitle(kTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);

    tabs_ = new SettingsTabs(st_, peers_.tabGradient, this);
    tabs_->onClick = [this](int i) { changePage(i); };
    // The parent of all four pages, so it has to exist before the build calls. It also clips a
    // page that changePage() places below its edge.
    pageArea_ = new QWidget(this);
    pages_[0] = static_cast<QGroupBox*>(buildGeneral());
    pages_[1] = static_cast<QGroupBox*>(buildColours());
    pages_[2] = static_cast<QGroupBox*>(buildPaths());
    pages_[3] = static_cast<QGroupBox*>(buildMisc());
    // The largest page sets the size for all, which keeps the dialog from changing size between
    // pages and gives the slide a fixed height.
    QSize pageSize;
    for (QGroupBox* g : pages_)
        pageSize = pageSize.expandedTo(g->sizeHint());
    for (QGroupBox* g : pages_) {
        g->setGeometry(QRect(QPoint(0, 0), pageSize));
        g->hide();
    }
    pages_[0]->show();
    pageArea_->setFixedSize(pageSize);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    // Without this the button would become the default one while it has the focus, and Enter would
    // cancel.
    cancel_->setAutoDefault(false);
    defaults_ = new QPushButton(QStringLiteral("Load Defaults"), this);
    defaults_->setObjectName(QStringLiteral("cmdDefaults"));
    defaults_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &SettingsDialog::ok);
    connect(cancel_, &QPushButton::clicked, this, &SettingsDialog::cancel);
    connect(defaults_, &QPushButton::clicked, this, &SettingsDialog::loadDefaults);

    auto* v = new QVBoxLayout(this);
    v->setSpacing(0);
    v->addWidget(tabs_);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(pageArea_);
    v->addWidget(frame);
    v->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    v->addLayout(buttons);
    v->setSizeConstraint(QLayout::SetFixedSize);

    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(next, &QShortcut::activated, this, [this] { changePage((page_ + 1) % 4); });
    tabs_->settle();
}

QWidget* SettingsDialog::buildGeneral()
{
    auto* page = new QGroupBox(QStringLiteral("General preferences"), pageArea_);
    auto* g = new QGridLayout(page);
    int i = 0;
    for (const GeneralBox& b : kGeneral) {
        auto* box = new QCheckBox(QString::fromLatin1(b.caption), page);
        box->setObjectName(QStringLiteral("chk") + QString::fromLatin1(b.setting));
        const QString setting = QString::fromLatin1(b.setting);
        general_[setting] = box;
        // clicked comes from the user, or from click() in keyPressEvent(), and not from
        // setChecked(), so filling the box or clearing it from code doesn't run generalClicked().
        // The name is captured by value because the local is gone by then.
        connect(box, &QCheckBox::clicked, this, [this, setting](bool checked) { generalClicked(setting, checked); });
        g->addWidget(box, i % 10, i / 10);
        ++i;
    }
    return page;
}

QWidget* SettingsDialog::buildColours()
{
    auto* page = new QGroupBox(QStringLiteral("Vandor colors"), pageArea_);
    auto* g = new QGridLayout(page);
    for (int n = 1; n <= 7; ++n) {
        colours_[std::size_t(n)] = new ColourButton(QString::fromLatin1(kColours[n].caption), peers_.contrastingText, page);
        colours_[std::size_t(n)]->setObjectName(QStringLiteral("Color%1").arg(n));
        colours_[std::size_t(n)]->setFixedHeight(fontMetrics().height() + 12);
        connect(colours_[std::size_t(n)], &ColourButton::clicked, this, [this, n] { chooseColour(n); });
        g->addWidget(colours_[std::size_t(n)], n - 1, 0);
    }
    auto* fontLabel = new QLabel(QStringLiteral("Filename font:"), page);
    font_ = new QComboBox(page);
    font_->setObjectName(QStringLiteral("FontList"));
    auto* sizeLabel = new QLabel(QStringLiteral("Size:"), page);
    size_ = new QComboBox(page);
    size_->setObjectName(QStringLiteral("SizeList"));
    // The list is only a suggestion. Whatever is typed is stored apart from outer blanks, even
    // half a number, and ok() refuses what can't be used.
    size_->setEditable(true);
    for (const char* s : {"8", "10", "12", "14", "16", "20", "24"})
        size_->addItem(QString::fromLatin1(s));
    italic_ = new QCheckBox(QStringLiteral("Italic"), page);
    italic_->setObjectName(QStringLiteral("Italic"));
    example_ = new QLabel(QStringLiteral("Example.exe"), page);
    example_->setObjectName(QStringLiteral("Example"));
    example_->setAlignment(Qt::AlignCenter);
    example_->setFrameShape(QFrame::StyledPanel);
    example_->setFixedHeight(60);
    example_->setMinimumWidth(160);
    g->addWidget(fontLabel, 0, 1, 1, 2);
    g->addWidget(font_, 1, 1, 1, 2);
    g->addWidget(sizeLabel, 2, 1);
    g->addWidget(size_, 2, 2);
    g->addWidget(italic_, 3, 1, 1, 2);
    g->addWidget(example_, 4, 1, 3, 2);
    g->setColumnStretch(1, 0);

    // Unlike clicked, this signal also comes when fill() clears and refills the list, so without
    // the busy test the first font added would replace the user's choice.
    connect(font_, &QComboBox::currentTextChanged, this, [this](const QString& f) {
        if (st_.busy() || f.isEmpty())
            return;
        st_.S.Font = f;
        showExample();
    });
    connect(size_, &QComboBox::currentTextChanged, this, [this](const QString& s) {
        if (st_.busy())
            return;
        st_.S.FontSize.setText(s.trimmed());
        showExample();
    });
    connect(italic_, &QCheckBox::clicked, this, [this](bool checked) {
        if (st_.busy())
            return;
        st_.S.FontItalic = checked;
        showExample();
    });
    return page;
}

QWidget* SettingsDialog::buildPaths()
{
    auto* page = new QGroupBox(QStringLiteral("Associated paths"), pageArea_);
    auto* g = new QGridLayout(page);
    int row = 0;
    // Takes a QWidget as label so that the background row can put its check box there. The
    // references it captures are used only while this method runs; the connection it makes copies
    // the setting name.
    auto addRow = [&](QWidget* label, const QString& setting) {
        auto* text = new QLineEdit(page);
        text->setObjectName(QStringLiteral("txt") + setting);
        text->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 22);
        auto* button = new QToolButton(page);
        button->setObjectName(QStringLiteral("Browse") + setting);
        button->setText(QStringLiteral("..."));
        button->setToolTip(QStringLiteral("Browse"));
        paths_[setting] = text;
        browse_[setting] = button;
        g->addWidget(label, row, 0);
        g->addWidget(text, row, 1);
        g->addWidget(button, row, 2);
        ++row;
        connect(button, &QToolButton::clicked, this, [this, setting] { browse(setting); });
        return text;
    };
    for (const PathRow& r : kPaths) {
        QLineEdit* text = addRow(new QLabel(QString::fromLatin1(r.caption), page), QString::fromLatin1(r.setting));
        // The pointer to the member is captured by value, so one handler serves the four settings.
        // Text set by browse() arrives there too.
        QString Settings::*member = r.member;
        connect(text, &QLineEdit::textChanged, this, [this, member](const QString& t) {
            if (!st_.busy())
                st_.S.*member = t;
        });
    }
    background_ = new QCheckBox(QStringLiteral("Background"), page);
    background_->setObjectName(QStringLiteral("chkBackground"));
    QLineEdit* pic = addRow(background_, QStringLiteral("BackGroundPicture"));
    connect(pic, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (st_.busy())
            return;
        st_.S.BackGroundPicture = t;
        // An emptied field switches the picture off. setChecked() doesn't emit clicked, so the
        // handler below doesn't run and puts no "!" anywhere.
        if (t.isEmpty()) {
            background_->setChecked(false);
            showBackgroundState(false);
        }
    });
    connect(background_, &QCheckBox::clicked, this, [this](bool checked) {
        if (st_.busy())
            return;
        showBackgroundState(checked);
        // A leading "!" keeps the name of a picture that is switched off: unticking turns
        // "C:\a.bmp" into "!C:\a.bmp", ticking takes the mark off again. An empty setting stays
        // empty, or a lone "!" would be stored. The field goes on showing the name without the
        // mark.
        QString& b = st_.S.BackGroundPicture;
        if (checked && b.startsWith(QLatin1Char('!')))
            b = b.mid(1);
        else if (!checked && !b.isEmpty() && !b.startsWith(QLatin1Char('!')))
            b = QLatin1Char('!') + b;
    });
    g->setRowStretch(row, 1);
    return page;
}

QWidget* SettingsDialog::buildMisc()
{
    auto* page = new QGroupBox(QStringLiteral("Miscellaneous options"), pageArea_);
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("Pattern for displaying files:"), page));
    pattern_ = new QLineEdit(page);
    pattern_->setObjectName(QStringLiteral("txtPattern"));
    v->addWidget(pattern_);
    connect(pattern_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!st_.busy())
            st_.S.Pattern = t;
    });
    auto* sortBox = new QGroupBox(QStringLiteral("Sort files by:"), page);
    auto* sv = new QVBoxLayout(sortBox);
    for (int n = 1; n <= 5; ++n) {
        sort_[std::size_t(n)] = new QRadioButton(QString::fromLatin1(kSortCaptions[n]), sortBox);
        sort_[std::size_t(n)]->setObjectName(QStringLiteral("optSort%1").arg(n));
        sv->addWidget(sort_[std::size_t(n)]);
        connect(sort_[std::size_t(n)], &QRadioButton::clicked, this, [this, n] {
            if (!st_.busy())
                st_.S.Sort = kSortValues[n];
        });
    }
    v->addWidget(sortBox);
    reverse_ = new QCheckBox(QStringLiteral("Sort in reversed order"), page);
    reverse_->setObjectName(QStringLiteral("chkReverse"));
    connect(reverse_, &QCheckBox::clicked, this, [this](bool checked) {
        if (!st_.busy())
            st_.S.ReverseSort = checked;
    });
    v->addWidget(reverse_);
    trash_ = new QCheckBox(QStringLiteral("Delete to the &Trash (Shift+Del deletes for good)"), page);
    trash_->setObjectName(QStringLiteral("chkDeleteToTrash"));
    connect(trash_, &QCheckBox::clicked, this, [this](bool checked) {
        if (!st_.busy())
            st_.S.DeleteToTrash = checked;
    });
    v->addWidget(trash_);
    v->addStretch(1);
    return page;
}

// An unknown name gives nullptr and adds nothing to the map, as [] would. The two lookups below
// work the same way.
QCheckBox* SettingsDialog::generalBox(const char* setting) const
{
    const auto it = general_.find(QString::fromLatin1(setting));
    return it == general_.end() ? nullptr : it->second;
}

QLineEdit* SettingsDialog::pathText(const char* setting) const
{
    const auto it = paths_.find(QString::fromLatin1(setting));
    return it == paths_.end() ? nullptr : it->second;
}

QToolButton* SettingsDialog::browseButton(const char* setting) const
{
    const auto it = browse_.find(QString::fromLatin1(setting));
    return it == browse_.end() ? nullptr : it->second;
}

void SettingsDialog::fill()
{
    // Held until the method returns. Text fields and combo boxes signal a change by code like one
    // by the user, and their handlers would write half-filled values back into the settings.
    const MainWindowState::BusyScope busy(st_);
    const SortBy sort = st_.S.Sort;
    for (int n = 1; n <= 5; ++n)
        sort_[std::size_t(n)]->setChecked(sort == kSortValues[n]);
    reverse_->setChecked(st_.S.ReverseSort);
    trash_->setChecked(st_.S.DeleteToTrash);

    font_->clear();
    QStringList fonts;
    for (const QString& f : QFontDatabase::families())
        fonts << PlainFontFamily(f);
    // Two foundries of one family give the same name once the foundry is cut off.
    fonts.removeDuplicates();
    fonts.sort(Qt::CaseInsensitive);
    font_->addItems(fonts);
    int fi = font_->findText(st_.S.Font, Qt::MatchFixedString);
    if (fi < 0) {
        // A font that is not installed stays chosen; the panels fall back as they do.
        font_->addItem(st_.S.Font);
        fi = font_->count() - 1;
    }
    font_->setCurrentIndex(fi);
    size_->setCurrentText(st_.S.FontSize.text());
    italic_->setChecked(st_.S.FontItalic);

    for (const GeneralBox& b : kGeneral) {
        const QString name = QString::fromLatin1(b.setting);
        // Three boxes are not a plain read of their flag: the clock comes from st_.ClockVisible,
        // the window position counts as saved for any kind but Center, and gradient panels show as
        // on only when gradients are on at all.
        QCheckBox* box = general_[name];
        if (name == QLatin1String("ShowClock"))
            box->setChecked(st_.ClockVisible);
        else if (name == QLatin1String("WindowPosition"))
            box->setChecked(st_.S.WindowPosition.value().kind != WindowPlacement::Center);
        else if (name == QLatin1String("GradientFillPanels"))
            box->setChecked(st_.S.GradientFillPanels && st_.S.ItemGradientFill);
        else
            box->setChecked(b.get(st_.S));
    }
    general_[QStringLiteral("GradientFillPanels")]->setEnabled(st_.S.ItemGradientFill);

    for (const PathRow& r : kPaths)
        paths_[QString::fromLatin1(r.setting)]->setText(st_.S.*r.member);
    const QString& pic = st_.S.BackGroundPicture;
    QLineEdit* picText = paths_[QStringLiteral("BackGroundPicture")];
    // A picture with a leading "!" shows its name without the mark, unticked and greyed. For an
    // empty setting mid(1) is empty as well.
    const bool picOn = !pic.isEmpty() && !pic.contains(QLatin1Char('!'));
    picText->setText(picOn ? pic : pic.mid(1));
    background_->setChecked(picOn);
    showBackgroundState(picOn);
    // What ok() compares with. It keeps the "!" mark, so switching the picture on or off counts as
    // a change too.
    rememberedBackground_ = pic;

    pattern_->setText(st_.S.Pattern);
    pattern_->setCursorPosition(int(st_.S.Pattern.size()));
    for (int n = 1; n <= 7; ++n)
        colours_[std::size_t(n)]->setColour((st_.S.*kColours[n].member).value());
    showExample();
    tabs_->update();
}

void SettingsDialog::present()
{
    // An open dialog is only brought forward. Filling it again would also reset
    // rememberedBackground_ and lose a repaint that ok() still owes.
    if (!isVisible())
        fill();
    show();
    raise();
    activateWindow();
}

void SettingsDialog::showExample()
{
    QFont f(st_.S.Font);
    f.setPointSizeF(st_.S.FontSize.value());
    f.setItalic(st_.S.FontItalic);
    example_->setFont(f);
    QPalette pal = example_->palette();
    pal.setColor(QPalette::WindowText, toQColor(st_.S.Filename));
    example_->setPalette(pal);
}

void SettingsDialog::showBackgroundState(bool on)
{
    paths_[QStringLiteral("BackGroundPicture")]->setEnabled(on);
    browse_[QStringLiteral("BackGroundPicture")]->setEnabled(on);
}

void SettingsDialog::showFramesAtOnce()
{
    const bool show = st_.S.ShowUnderCursor;
    for (int p : {1, 2}) {
        // Only the active panel can have the frame: with panel 2 active, panel 1 gets false and
        // panel 2 the setting. Both are redrawn, since either may have changed.
        st_.Panel[std::size_t(p)].View.FrameVisible = show && p == st_.ActivePanel;
        st_.ui().panelChanged(p);
    }
}

// Stores one box of the General page and shows at once what can be shown. The clock and the window
// position have no accessors in kGeneral and leave early; the others go through set first, because
// the code after it needs the new value.
void SettingsDialog::generalClicked(const QString& setting, bool checked)
{
    if (st_.busy())
        return;
    if (setting == QLatin1String("ShowClock")) {
        st_.ClockVisible = checked;
        st_.ui().titleBarChanged();
        return;
    }
    if (setting == QLatin1String("WindowPosition")) {
        if (!checked) {
            st_.S.WindowPosition = WindowPlacement{};
            return;
        }
        // The position is asked for at the moment of the tick. Without the hook the setting stays
        // as it was.
        if (windowPosition)
            st_.S.WindowPosition.setText(windowPosition());
        return;
    }
    const GeneralBox* b = generalOf(setting);
    if (!b || !b->set)
        return;
    b->set(st_.S, checked);
    if (setting == QLatin1String("ShowUnderCursor")) {
        showFramesAtOnce();
    } else if (setting == QLatin1String("ShowRefresh")) {
        st_.ui().titleBarChanged();
    } else if (setting == QLatin1String("ItemGradientFill")) {
        QCheckBox* panels = general_[QStringLiteral("GradientFillPanels")];
        panels->setEnabled(checked);
        // Gradient panels can't stay on without gradients. setChecked() emits no clicked, so the
        // method calls itself for that box; the branch for it calls nothing further, which ends it
        // there.
        if (!checked && panels->isChecked()) {
            panels->setChecked(false);
            generalClicked(QStringLiteral("GradientFillPanels"), false);
        }
        ApplyTitleBarColour(st_);
        tabs_->update();
    } else if (setting == QLatin1String("GradientFillPanels")) {
        // The background is painted by ok(), and the picture name alone wouldn't show that it has
        // to be done again.
        rememberedBackground_ = kForceRepaint;
    }
}

void SettingsDialog::chooseColour(int n)
{
    if (st_.busy())
        return;
    ok_->setFocus();
    const std::optional<std::uint32_t> chosen = peers_.chooseColour ? peers_.chooseColour(this) : std::nullopt;
    if (!chosen)
        return;
    st_.S.*kColours[n].member = *chosen;
    colours_[std::size_t(n)]->setColour(*chosen);
    // What is refreshed depends on the colour. Title bar and panels also make the next OK repaint
    // the background, the filename colour redraws the example, and the chart colours, 4 and 5,
    // need nothing beyond the lines above.
    switch (n) {
    case 1:
        ApplyTitleBarColour(st_);
        tabs_->update();
        rememberedBackground_ = kForceRepaint;
        break;
    case 2:
        ApplyCursorColour(st_);
        ApplyPanelColour(st_);
        rememberedBackground_ = kForceRepaint;
        break;
    case 3:
        ApplyCursorColour(st_);
        break;
    case 6:
        ApplyFileColours(st_);
        showExample();
        st_.ui().panelChanged(1);
        st_.ui().panelChanged(2);
        break;
    case 7:
        ApplyFileColours(st_);
        st_.ui().panelChanged(1);
        st_.ui().panelChanged(2);
        break;
    default:
        break;
    }
}

// Puts a chosen file or folder into the field of that setting. It doesn't write the setting
// itself: setText() sets off the textChanged handler of the field, which does.
void SettingsDialog::browse(const QString& setting)
{
    QLineEdit* text = paths_[setting];
    const QString windowsRoot = st_.WindowsFolder.left(3);
    if (setting == QLatin1String("Path")) {
        const QString folder = st_.ui().browseForFolder(QStringLiteral("Locate Vandor path:"));
        if (folder.isEmpty() || !PathExists(folder))
            return;
        const QString program = AddBackslash(folder) + QStringLiteral("vn");
        // The folder is accepted only if it holds a file named vn; a folder of that name doesn't
        // count. On refusal the field keeps its text.
        if (PathExists(program) && !platform::fs::isFolder(program))
            text->setText(AddBackslash(folder));
        else
            st_.ui().messageBox(QStringLiteral("Can't find vn in ") + folder, QStringLiteral("Vandor"),
                                MsgButtons::OkOnly, MsgIcon::None);
        return;
    }
    if (!peers_.chooseFile)
        return;
    SettingsDialogPeers::FileChoice cd;
    cd.owner = this;
    if (setting == QLatin1String("BackGroundPicture")) {
        cd.title = QStringLiteral("Choose background picture file");
        cd.filter = QStringLiteral(
            "All supported graphics (*.bmp;*.rle;*.jpg;*.gif;*.wmf;*.emf)|*.BMP;*.RLE;*.JPG;*.GIF;*.WMF;*.EMF|"
            "Windows bitmap (*.bmp;*.rle)|*.BMP;*.RLE|JPEG file (*.jpg)|*.JPG|GIF file (*.gif)|*.GIF|"
            "Windows metafile (*.wmf;*.emf)|*.WMF;*.EMF|");
        const QString current = text->text();
        const QString folder = FolderPart(current);
        // Starts in the folder of the current picture if that still exists. "desktop" is a keyword
        // and not a file name, so it starts at the root of the Windows drive, like an empty field.
        cd.initDir = !current.isEmpty() && current.compare(QLatin1String("desktop"), Qt::CaseInsensitive) != 0
                             && !folder.isEmpty() && PathExists(folder)
                         ? folder
                         : windowsRoot;
        const QString chosen = peers_.chooseFile(cd);
        if (chosen.isEmpty())
            return;
        // The name as chosen: on this file system another case may name another file.
        text->setText(chosen);
        text->setCursorPosition(0);
        return;
    }
    for (const PathRow& r : kPaths)
        if (setting == QLatin1String(r.setting))
            cd.title = QString::fromLatin1(r.chooserTitle);
    cd.filter = QStringLiteral("Executables (*.exe, *.com)|*.EXE;*.COM|Shortcuts (*.pif,*.lnk)|*.pif;*.lnk|All files (*.*)|*.*");
    cd.keepLinks = true;
    cd.initDir = windowsRoot;
    const QString chosen = peers_.chooseFile(cd);
    if (chosen.isEmpty())
        return;
    text->setText(chosen);
}

void SettingsDialog::changePage(int page)
{
    // processEvents() below can bring a call back in here. The busy scope turns it away, so two
    // slides don't run over each other.
    if (st_.busy() || page == page_ || page < 0 || page > 3)
        return;
    const MainWindowState::BusyScope busy(st_);
    PlayEventSound(st_.S, QStringLiteral("MenuPopup"));
    QGroupBox* oldPage = pages_[std::size_t(page_)];
    QGroupBox* newPage = pages_[std::size_t(page)];
    oldPage->hide();
    const int h = pageArea_->height();
    newPage->move(0, h);
    newPage->show();
    tabs_->active = page;
    // With a height of 320 the page goes to 280, 240, 200, 160, 120, 80, 40 and 0, while the new
    // tab grows 1, 2, 3, 4 and the old one shrinks 3, 2, 1, 0.
    for (int i = 1; i <= 4; ++i) {
        // Up in two moves a step; the new tab grows as the old one shrinks.
        newPage->move(0, h - h / 8 * (2 * i - 1));
        // Lets the move be painted. Keys and clicks stay queued until the slide is over.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        newPage->move(0, h - h / 4 * i);
        tabs_->grow_[std::size_t(page)] = i;
        tabs_->grow_[std::size_t(page_)] = 4 - i;
        tabs_->update();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The integer divisions can leave a rest: with a height of 330 the loop ends at 330 - 82 * 4 =
    // 2.
    newPage->move(0, 0);
    // Changed only now, because the loop needs page_ for the tab that shrinks.
    page_ = page;
    tabs_->settle();
}

// After the store was read back or reset: the main window shows what it holds, its
// background picture and panel font included.
void SettingsDialog::afterReload(const QString& backgroundBefore, bool frameBefore)
{
    // Both arguments are values from before the reload; comparing them with the settings now in
    // force limits the repainting to what differs. kForceRepaint passed as the old picture counts
    // as a difference, so the background is painted again after a gradient or colour was tried
    // out.
    ApplyFileColours(st_);
    st_.ui().titleBarChanged();
    if (st_.S.ShowUnderCursor != frameBefore)
        showFramesAtOnce();
    if (st_.S.BackGroundPicture != backgroundBefore) {
        paintBackground(screen() ? screen()->size() : QSize(1024, 768));
        ApplyPanelColour(st_);
    }
    if (!st_.PanelFontSpec.Name.isEmpty())
        applyChangedFont();
}

// A missing hook counts as a failure too, so ok() then drops a picture the user has switched on.
bool SettingsDialog::paintBackground(QSize screen)
{
    return peers_.paintBackground && peers_.paintBackground(screen);
}

void SettingsDialog::applyChangedFont()
{
    const PanelFont& f = st_.PanelFontSpec;
    // PanelFontSpec is the font in use and st_.S what was chosen. Equal values skip both steps;
    // when they differ, the font is applied before the layout is redone.
    if (f.Name != st_.S.Font || f.Size != st_.S.FontSize.value()
        || f.Italic != st_.S.FontItalic) {
        if (peers_.applyPanelFont)
            peers_.applyPanelFont();
        if (relayout)
            relayout();
    }
}

// Whether the picture file can be shown; only a regular file is ever opened, and without
// waiting (a FIFO named as the picture would block until someone writes to it).
bool SettingsDialog::canShowPicture(const QString& classic)
{
    QByteArray host;
    try {
        host = platform::fs::hostPath(classic);
    } catch (const platform::Error&) {
        return false;
    }
    // O_NOCTTY keeps a terminal device from becoming the program's controlling terminal, and
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(host.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat sb;
    QFile file;
    // fstat() looks at the file already opened, not at the name, so the file tested is the one
    // that is read. file.open() comes last: from its success on the QFile owns the descriptor and
    // closes it.
    if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode) || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    // A quick look at the data, not a full decode, so a damaged picture can pass here and still
    // fail in paintBackground().
    QImageReader reader(&file);
    return reader.canRead();
}

// The background picture that failed is emptied, its controls unticked and greyed, and
// the panels get their plain colour.
void SettingsDialog::dropBackground()
{
    st_.S.BackGroundPicture.clear();
    paintBackground(screen() ? screen()->size() : QSize(1024, 768));
    ApplyPanelColour(st_);
    paths_[QStringLiteral("BackGroundPicture")]->clear();
    // Clearing the field does this through its handler only if there was text in it; textChanged
    // doesn't come when the text stays the same.
    background_->setChecked(false);
    showBackgroundState(false);
}

// Runs in a fixed order: check, save, repaint, close. A refused value ends it before anything is
// written, and the dialog stays open with the other edits in place.
void SettingsDialog::ok()
{
    SettingsProblem problem = UnusableSetting(st_.S);
    const QString& pic = st_.S.BackGroundPicture;
    if (problem.text.isEmpty() && !pic.isEmpty() && !pic.contains(QLatin1Char('!')) && !isDesktopPicture(pic)
        && !canShowPicture(pic)) {
        // A picture that cannot be shown goes, as one that fails to load below.
        problem = {QStringLiteral("The background picture ") + pic
                       + QStringLiteral(" is not a picture Vandor can show."),
                   kTitle};
        // The message was put together first because pic refers to the very setting that is
        // emptied here.
        dropBackground();
    }
    if (!problem.text.isEmpty()) {
        st_.ui().messageBox(problem.text, problem.title, MsgButtons::OkOnly, MsgIcon::Exclamation);
        // The box gave the keyboard back to the main window; the value is fixed here.
        activateWindow();
        return;
    }
    st_.S.Path = AddBackslash(st_.S.Path);
    // A failed save is reported but doesn't stop the closing; the values stay in force in memory.
    if (!SaveSettings(st_))
        st_.ui().messageBox(st_.SettingsUnread
                                ? QStringLiteral("The settings store could not be read when Vandor started, so "
                                                 "the settings were not written over it.")
                                : QStringLiteral("The settings could not be written to the settings store."),
                            kTitle, MsgButtons::OkOnly, MsgIcon::Exclamation);

    if (st_.S.BackGroundPicture != rememberedBackground_) {
        const QString& b = st_.S.BackGroundPicture;
        const QSize screenSize = screen() ? screen()->size() : QSize(1024, 768);
        if (!b.isEmpty() && !b.startsWith(QLatin1Char('!'))) {
            if (!paintBackground(screenSize)) {
                dropBackground();
                // The first save was given the name of the picture that failed, so the emptied
                // setting has to be written over it. The dialog stays open.
                SaveSettings(st_);
                st_.ui().messageBox(QStringLiteral("The background picture could not be loaded."), kTitle,
                                    MsgButtons::OkOnly, MsgIcon::Exclamation);
                return;
            }
        } else {
            // Painting is needed without a picture too, or with one marked off: the old one has to
            // leave the panels.
            paintBackground(screenSize);
            background_->setChecked(false);
            showBackgroundState(false);
        }
        ApplyPanelColour(st_);
        st_.ui().panelChanged(1);
        st_.ui().panelChanged(2);
    }
    applyChangedFont();
    rememberedBackground_ = st_.S.BackGroundPicture;
    // hide() sends no close event, so the steps closeEvent() would take are run here by hand. No
    // warning is asked for, as UnusableSetting() has already checked the path.
    hide();
    closingSteps(false);
}

// What has to happen when the dialog goes, shared by ok() and closeEvent(). The path is tested
// before the player and the panels are touched, so a false return leaves them as they were and
// lets closeEvent() keep the window open.
bool SettingsDialog::closingSteps(bool warn)
{
    st_.S.Path = AddBackslash(st_.S.Path);
    st_.ProgramPath = st_.S.Path;
    if (!PathExists(st_.S.Path)) {
        if (warn) {
            const SettingsProblem missing = MissingProgramPath();
            st_.ui().messageBox(missing.text, missing.title, MsgButtons::OkOnly, MsgIcon::Exclamation);
        }
        return false;
    }
    // A sound player with a file open closes first, as its close button closes it.
    if (peers_.closePlayer)
        peers_.closePlayer();
    if (peers_.readBothPanels)
        peers_.readBothPanels();
    if (QWidget* main = parentWidget()) {
        main->activateWindow();
        main->setFocus();
    }
    return true;
}

void SettingsDialog::cancel()
{
    // The column width dragged on the main window is not a setting of this dialog.
    const std::int64_t width = st_.EntryWidth;
    // Both are noted before LoadSettings() overwrites the settings, since afterReload() has to
    // compare old and new.
    const QString background = rememberedBackground_;
    const bool frame = st_.S.ShowUnderCursor;
    LoadSettings(st_);
    st_.EntryWidth = width;
    st_.S.EntryWidth = width;
    afterReload(background, frame);
    // Brings the controls and rememberedBackground_ back in line with what was read.
    fill();
    hide();
    if (QWidget* main = parentWidget()) {
        main->show();
        main->activateWindow();
        main->setFocus();
    }
    st_.ui().panelChanged(1);
    st_.ui().panelChanged(2);
}

void SettingsDialog::loadDefaults()
{
    const MsgResult r = st_.ui().messageBox(
        QStringLiteral("Are you sure you want to load Vandor default settings?\n\rCurrent settings will be terminated."),
        QStringLiteral("Load default settings?"), MsgButtons::YesNo, MsgIcon::Question);
    if (r != MsgResult::Yes)
        return;
    const QString background = rememberedBackground_;
    const bool frame = st_.S.ShowUnderCursor;
    LoadDefaultSettings(st_);
    // Reads the settings again after the reset, so memory follows the store. Unlike in cancel(),
    // nothing is kept aside, not even the column width.
    LoadSettings(st_);
    afterReload(background, frame);
    fill();
    st_.ui().panelChanged(1);
    st_.ui().panelChanged(2);
}

void SettingsDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Escape is OK here; the handling in QDialog would reject the dialog without a check or a
        // save.
        ok();
        return;
    }
    const QString t = e->text();
    // Bare letters and digits work as shortcuts, without Alt, except while a text field has the
    // focus and needs them as text.
    if (e->modifiers() == Qt::NoModifier && t.size() == 1 && !qobject_cast<QLineEdit*>(focusWidget())) {
        const QChar c = t[0].toLower();
        if (page_ == 0 && c.isLetter()) {
            // Disabled boxes are passed over. click() runs the handler as a mouse click would,
            // which setChecked() wouldn't.
            for (const auto& [name, box] : general_)
                if (box->isEnabled() && accessLetter(box->text()) == c) {
                    box->click();
                    return;
                }
        } else if (page_ == 3 && c >= QLatin1Char('1') && c <= QLatin1Char('5')) {
            // The digit is the index: '3' minus '0' picks sort_[3], the Size button.
            sort_[std::size_t(c.unicode() - '0')]->click();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

// Closing by the window frame neither saves nor reloads, so the edits stay in force in memory.
// With a missing program path the close is refused and the warning shown.
void SettingsDialog::closeEvent(QCloseEvent* e)
{
    if (!closingSteps(true)) {
        e->ignore();
        return;
    }
    e->accept();
}
