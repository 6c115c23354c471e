/*
 * Shows the properties of the active panel's entries in a frameless modal dialog with a chart of
 * the drive's space. Load() takes the model from the PropsPanel, then fills the controls, places
 * them, plays the opening animation and starts counting folders; pollCount() later brings the
 * sizes in. Layout goes by the texts and visibility that fill() sets, so fill() has to run first.
 * Clicks on the attribute boxes go to the disk at once for a single entry, but for several entries
 * they wait for the SetAttrib button. The volume label is edited in a field that appears over the
 * drive line.
 */
#include "Props.h"

#include "SpaceChart.h"
#include "core/Helpers.h"
#include "core/Settings.h"
#include "core/UiPort.h"

#include "platform/Fs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace fs = platform::fs;

namespace {

// Whole pixels, 335 by 260. The full layout treats them as a minimum and grows with its texts.
constexpr int kWidth = 5028 / 15;    // the design size in twips, 15 to the pixel
constexpr int kHeight = 3900 / 15;

QLineEdit* readOnlyText(QWidget* parent, const char* name)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setReadOnly(true);
    QPalette pal = t->palette();
    // The fields take the button colour as their background, so that they do not look editable.
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    t->setPalette(pal);
    return t;
}

// Two one-pixel frames, the light one shifted right and down by a pixel, give the look of a
// groove.
void etched(QPainter& p, const QRect& r, const QPalette& pal)
{
    p.setPen(pal.color(QPalette::Dark));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(pal.color(QPalette::Light));
    p.drawRect(r.adjusted(1, 1, 0, 0));
}

} // namespace

Props::Props(UiPort& ui, const Settings& settings, PropsPanel& panel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui_(ui), settings_(settings), panel_(panel)
{
    setObjectName(QStringLiteral("Props"));
    setWindowTitle(QStringLiteral("Properties"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Modal from its first show on: the opening animation shows it before exec() runs.
    setWindowModality(Qt::ApplicationModal);
    build();
}

Props::~Props() = default;

void Props::build()
{
    FileName = new QLabel(QStringLiteral("Filename:"), this);
    FileName->setObjectName(QStringLiteral("FileName"));
    Text1 = readOnlyText(this, "Text1");
    FileSize = new QLabel(QStringLiteral("Size:"), this);
    FileSize->setObjectName(QStringLiteral("FileSize"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFrameShape(QFrame::Panel);
    Label3->setFrameShadow(QFrame::Sunken);
    FileDate = new QLabel(QStringLiteral("Date:"), this);
    FileDate->setObjectName(QStringLiteral("FileDate"));
    Text2 = readOnlyText(this, "Text2");
    ReadOnly = new QCheckBox(QStringLiteral("&Read-only"), this);
    Hidden = new QCheckBox(QStringLiteral("&Hidden"), this);
    System = new QCheckBox(QStringLiteral("&System"), this);
    ReadOnly->setObjectName(QStringLiteral("ReadOnly"));
    Hidden->setObjectName(QStringLiteral("Hidden"));
    System->setObjectName(QStringLiteral("System"));
    // clicked, unlike toggled, is not sent by setChecked(), so filling the boxes writes nothing to
    // disk.
    connect(ReadOnly, &QCheckBox::clicked, this, [this] { attributeClicked(ReadOnly, fs::ReadOnly); });
    connect(Hidden, &QCheckBox::clicked, this, [this] { attributeClicked(Hidden, fs::Hidden); });
    connect(System, &QCheckBox::clicked, this, [this] { attributeClicked(System, fs::System); });
    SetAttrib = new QPushButton(QStringLiteral("Set these &attributes >>"), this);
    SetAttrib->setObjectName(QStringLiteral("SetAttrib"));
    SetAttrib->setVisible(false);
    connect(SetAttrib, &QPushButton::clicked, this, &Props::SetAttribClick);
    DriveInfo = new QLabel(this);
    DriveInfo->setObjectName(QStringLiteral("DriveInfo"));
    DriveInfo->setAlignment(Qt::AlignCenter);
    // Without tracking, move events arrive only while a button is held, and hovering would not
    // bring up the label editor.
    DriveInfo->setMouseTracking(true);
    DriveInfo->installEventFilter(this);
    DriveInfo->setVisible(false);
    VolumeLabel = new QLineEdit(this);
    VolumeLabel->setObjectName(QStringLiteral("VolumeLabel"));
    VolumeLabel->setToolTip(QStringLiteral("Press Enter to set volume label"));
    VolumeLabel->setVisible(false);
    VolumeLabel->installEventFilter(this);
    tmrVol = new QTimer(this);
    tmrVol->setObjectName(QStringLiteral("tmrVol"));
    tmrVol->setInterval(100);
    // The pointer is polled because the editor covers part of DriveInfo: a leave event would come
    // as soon as the pointer moved onto the editor. Leaving hides the editor without applying the
    // text, which is still there at the next hover.
    connect(tmrVol, &QTimer::timeout, this, [this] {
        if (!DriveInfo->rect().contains(DriveInfo->mapFromGlobal(QCursor::pos())))
            hideLabelEditor(false);
    });
    countTimer_ = new QTimer(this);
    countTimer_->setInterval(50);
    connect(countTimer_, &QTimer::timeout, this, &Props::pollCount);
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    setFocusPolicy(Qt::StrongFocus);
}

void Props::Load()
{
    // Drops the chart of an earlier load, so that it is not painted before layoutChart() draws a
    // new one.
    chart_ = QImage();
    m_ = panel_.load();
    fill();
    layoutChart();
    animateOpen();
    OK->setFocus();
    // The pointer goes onto OK, as the window opens.
    QCursor::setPos(mapToGlobal(OK->geometry().center()));
    if (!m_.folders.empty()) {
        std::vector<QString> folders;
        // The order of m_.folders is kept, since the sizes come back by position.
        for (const auto& f : m_.folders)
            folders.push_back(f.second);
        setCursor(Qt::BusyCursor);
        // Started after the animation, so the window is already up even when the count has to run
        // on this thread.
        count_ = std::make_unique<FolderSizeCount>(std::move(folders));
        countTimer_->start();
    }
}

void Props::fill()
{
    const bool single = m_.view == PropsView::File || m_.view == PropsView::Folder;
    const bool rows = m_.view != PropsView::DriveOnly;
    FileName->setText(m_.caption);
    Text1->setText(m_.text1);
    // Moves to the end of the text, so a long path shows its last part, the name.
    Text1->end(false);
    // Tells attributeClicked() that the boxes are being set by the program and not by the user.
    settingBoxes_ = true;
    // In the several view the boxes start empty: they are choices for SetAttrib and do not show
    // the entries' present state.
    ReadOnly->setChecked(single && (m_.attributes & fs::ReadOnly));
    Hidden->setChecked(single && (m_.attributes & fs::Hidden));
    System->setChecked(single && (m_.attributes & fs::System));
    settingBoxes_ = false;
    for (QCheckBox* b : {ReadOnly, Hidden, System})
        b->setEnabled(m_.attributesEnabled);
    SetAttrib->setEnabled(m_.attributesEnabled);
    Text2->setText(m_.dateText);
    showSize();
    for (QWidget* w : std::initializer_list<QWidget*>{FileName, Text1, FileSize, Label3, ReadOnly, Hidden, System})
        w->setVisible(rows);
    FileDate->setVisible(single);
    Text2->setVisible(single);
    SetAttrib->setVisible(m_.view == PropsView::Several);
    DriveInfo->setText(m_.driveLine);
    DriveInfo->setVisible(true);
    VolumeLabel->setText(m_.label);
}

void Props::showSize()
{
    // An incomplete count's text is whole; it names no size of its own.
    Label3->setText(m_.incomplete ? m_.sizeText
                                  : m_.sizeText + QStringLiteral(" byte") + PluralSuffix(m_.counting ? 0 : m_.size));
}

// Sizes the window to its texts in one of two layouts, places the label editor and draws the chart
// into an image. Called again when the label of a drive-only view changes, since the drive line's
// width may differ.
void Props::layoutChart()
{
    const QFontMetrics fm(font());
    const int line = fm.height() + 8;
    compact_ = m_.free == m_.total || m_.view == PropsView::DriveOnly;
    if (compact_) {
        // At least 238 pixels wide, more when the drive line needs it. The chart takes the space
        // to the left of OK.
        const int w = 20 + std::max(218, fm.horizontalAdvance(m_.driveLine) + 10);
        setFixedSize(w, 180);
        DriveInfo->setGeometry(5, 5, w - 10, line);
        OK->setGeometry(w - 35 - 40, 180 - 31, 70, 26);
        chartRect_ = QRect(QPoint(10, DriveInfo->geometry().bottom() + 6), QPoint(OK->x() - 6, 180 - 8));
    } else {
        const int labelW = std::max({fm.horizontalAdvance(FileName->text()), fm.horizontalAdvance(QStringLiteral("Selected:")),
                                     fm.horizontalAdvance(QStringLiteral("Size:"))}) + 10;
        const int w = std::max(kWidth, 20 + fm.horizontalAdvance(m_.driveLine) + 10);
        int y = 10;
        const int left = 10 + labelW;
        FileName->setGeometry(10, y, labelW, line);
        Text1->setGeometry(left, y, w - left - 10, line);
        y += line + 4;
        FileSize->setGeometry(10, y, labelW, line);
        Label3->setGeometry(left, y, w - left - 10, line);
        y += line + 4;
        // isVisible() would be false here, as the dialog is not on screen yet at the first layout.
        // isVisibleTo() tells whether the row will show, and a hidden row takes no height.
        if (FileDate->isVisibleTo(this)) {
            FileDate->setGeometry(10, y, labelW, line);
            Text2->setGeometry(left, y, w - left - 10, line);
            y += line + 4;
        }
        const int boxW = (w - 20) / 3;
        ReadOnly->setGeometry(10, y, boxW, line);
        Hidden->setGeometry(10 + boxW, y, boxW, line);
        System->setGeometry(10 + 2 * boxW, y, boxW, line);
        y += line + 4;
        const int setW = fm.horizontalAdvance(SetAttrib->text()) + 24;
        SetAttrib->setGeometry(w - 10 - setW, y, setW, line + 2);
        if (SetAttrib->isVisibleTo(this))
            y += line + 6;
        y += 10;
        DriveInfo->setGeometry(5, y, w - 10, line);
        const int chartTop = DriveInfo->geometry().bottom() + 10;
        // The window grows when the rows need it, so the chart keeps a height of at least 112
        // pixels.
        const int h = std::max(kHeight, chartTop + 120);
        setFixedSize(w, h);
        OK->setGeometry(w - 80, h - 36, 70, 26);
        const int cx = w / 2;
        // The chart is centred and ends 8 pixels before OK. For a width of 335, OK starts at 255
        // and the middle is 167, so the chart reaches 80 pixels to each side.
        const int rx = std::max(20, OK->x() - 8 - cx);
        chartRect_ = QRect(cx - rx, chartTop, 2 * rx, h - 8 - chartTop);
    }
    // The editor sits over the label part of the drive line.
    const int labelX = DriveInfo->x() + (DriveInfo->width() - fm.horizontalAdvance(m_.driveLine)) / 2
                       + fm.horizontalAdvance(QString(m_.drive) + QStringLiteral(":   (")) - 5;
    // The second width leaves room to type when the drive has no label.
    const int editW = std::max(fm.horizontalAdvance(QStringLiteral(" (") + m_.label + QStringLiteral("), ")) + 6,
                               fm.horizontalAdvance(QStringLiteral("WWW")) + 12);
    VolumeLabel->setGeometry(labelX, DriveInfo->y() - 2, editW, DriveInfo->height() + 4);

    // As large as the window and transparent, so chart coordinates are window coordinates and
    // paintEvent() can lay it over the background.
    chart_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    chart_.fill(Qt::transparent);
    // The same replacement for a missing total as in DriveLineText(), so chart and text agree.
    // Used space is the rest: 1,000 in total with 10 free gives 990.
    const double total = double(m_.total > 0 ? m_.total : 2147483648LL);
    DrawSpaceChart(chart_, settings_, chartRect_.left(), chartRect_.top(), chartRect_.right(), chartRect_.bottom(),
                   total - double(m_.free), double(m_.free));
    update();
}

// Relies on layoutChart() having fixed the final size, which is read before the width is released.
// A width of 335 opens in eleven steps, from 10 to 330, and then snaps to its full size.
void Props::animateOpen()
{
    const QRect screen = (parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QApplication::primaryScreen())
                             ->availableGeometry();
    const int w = width(), h = height();
    const int top = screen.top() + (screen.height() - h) / 2;
    move(screen.left() + (screen.width() - w) / 2, top);
    show();
    // Widening from the middle of the screen, 32 pixels a step.
    setMinimumWidth(10);
    for (int x = 10; x < w; x += 32) {
        setGeometry(screen.left() + (screen.width() - x) / 2, top, x, h);
        repaint();
        // Clicks and keys wait until the window is fully open, so none can close it halfway
        // through.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    setFixedSize(w, h);
    move(screen.left() + (screen.width() - w) / 2, top);
}

// Runs on the window's thread, so the panel and the controls are changed here and not by the
// counting job.
void Props::pollCount()
{
    if (!count_ || !count_->done())
        return;
    countTimer_->stop();
    // Copied out before the counter is destroyed.
    const std::vector<std::int64_t> sizes = count_->sizes();
    count_.reset();
    panel_.finish(m_, sizes);
    showSize();
    for (QCheckBox* b : {ReadOnly, Hidden, System})
        b->setEnabled(m_.attributesEnabled);
    // Finishing can disable the attributes, as it does when a folder is among several selected
    // entries.
    SetAttrib->setEnabled(m_.attributesEnabled);
    unsetCursor();
}

void Props::attributeClicked(QCheckBox* box, int bit)
{
    if (settingBoxes_ || m_.view == PropsView::Several)
        return;
    QString message;
    // The box has already changed when clicked arrives, so its state is the one wanted. If the
    // disk refuses, it is flipped back to match the entry.
    if (!SetOneAttribute(m_.path, bit, box->isChecked(), &message)) {
        settingBoxes_ = true;
        box->setChecked(!box->isChecked());
        settingBoxes_ = false;
        ui_.messageBox(message, QStringLiteral("Disk access error"), MsgButtons::OkOnly, MsgIcon::Exclamation);
        activateWindow();
        setFocus();
    }
}

// click() sends the same signal as the mouse, so a key takes the same way to the disk and gets the
// same error handling.
void Props::toggleAttribute(int bit)
{
    QCheckBox* box = bit == fs::ReadOnly ? ReadOnly : bit == fs::Hidden ? Hidden : System;
    if (box->isEnabled() && box->isVisible())
        box->click();
}

void Props::SetAttribClick()
{
    // The A key leads here in every view, so a hidden button or disabled boxes must end the call.
    if (!SetAttrib->isVisible() || !ReadOnly->isEnabled() || !Hidden->isEnabled() || !System->isEnabled())
        return;
    const int bits = (ReadOnly->isChecked() ? fs::ReadOnly : 0) | (Hidden->isChecked() ? fs::Hidden : 0)
                     | (System->isChecked() ? fs::System : 0);
    QString message;
    if (panel_.setSelectedAttributes(bits, &message))
        ui_.showMessage(message, false);
    else
        ui_.messageBox(message, QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
}

void Props::showLabelEditor()
{
    // Every mouse move over the drive line calls this. Without the visibility test each one would
    // put the text cursor back at the end while the user types.
    if (m_.cdRom || VolumeLabel->isVisible())
        return;
    VolumeLabel->show();
    VolumeLabel->raise();
    VolumeLabel->setFocus();
    VolumeLabel->end(false);
    tmrVol->start();
}

// restore puts the drive's present label back in the field; false leaves the typed text as it is.
void Props::hideLabelEditor(bool restore)
{
    tmrVol->stop();
    VolumeLabel->hide();
    if (restore)
        VolumeLabel->setText(m_.label);
    OK->setFocus();
}

void Props::applyVolumeLabel()
{
    try {
        // Takes the label as read back from the drive. If setting it throws, m_.label keeps its
        // old value and the editor is restored from that.
        m_.label = SetDriveLabel(m_.drive, VolumeLabel->text());
        m_.driveLine = DriveLineText(m_.drive, m_.label, m_.total, m_.free);
        DriveInfo->setText(m_.driveLine);
        hideLabelEditor(true);
        // This view has no folders to count, so replacing its model cannot upset a running count.
        // The other views keep theirs and change only the drive line.
        if (m_.view == PropsView::DriveOnly) {
            m_ = panel_.load();
            fill();
            layoutChart();
        }
    } catch (const platform::Error& e) {
        ui_.messageBox(e.description(), QStringLiteral("Cannot set volume label"), MsgButtons::OkOnly,
                       MsgIcon::Exclamation);
        hideLabelEditor(true);
    }
}

void Props::keyPressEvent(QKeyEvent* e)
{
    const int k = e->key();
    if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) {
        accept();
        return;
    }
    // Plain letters work as shortcuts here; with a modifier they go on to the dialog's usual
    // handling.
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        if (k == Qt::Key_R) return toggleAttribute(fs::ReadOnly);
        if (k == Qt::Key_H) return toggleAttribute(fs::Hidden);
        if (k == Qt::Key_S) return toggleAttribute(fs::System);
        if (k == Qt::Key_A) return SetAttribClick();
    }
    QDialog::keyPressEvent(e);
}

bool Props::eventFilter(QObject* o, QEvent* e)
{
    if (o == DriveInfo && e->type() == QEvent::MouseMove) {
        showLabelEditor();
    } else if (o == VolumeLabel && e->type() == QEvent::KeyPress) {
        // The editor keeps its keys: the window's own handling is off meanwhile.
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Escape) {
            hideLabelEditor(true);
            return true;
        }
        // Returning true uses up the key. Otherwise Enter or Esc could go on to the dialog and
        // close it.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            applyVolumeLabel();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Props::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QPalette& pal = palette();
    if (compact_) {
        etched(p, QRect(QPoint(2, 2), QPoint(width() - 2, height() - 2)), pal);
    } else {
        // The split follows the drive line, so the frames fit however many rows the view shows
        // above it.
        const int split = DriveInfo->y() - 6;
        etched(p, QRect(QPoint(3, 3), QPoint(width() - 2, split)), pal);
        etched(p, QRect(QPoint(3, split + 3), QPoint(width() - 2, height() - 2)), pal);
    }
    if (!chart_.isNull())
        p.drawImage(0, 0, chart_);
}
