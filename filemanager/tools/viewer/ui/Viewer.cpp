/*
 * Shows one picture in a frameless window and lets the user step, scroll, drag, copy, print,
 * resize, save and delete. open() shows the first picture and LoadPic() each later one; both store
 * the full name in the shared ToolFilePath, decode it into surface_ and reset offset_, from which
 * paintEvent() draws the part in view. Stepping and deleting go through the panel, whose cursor
 * decides what comes next. The main window is disabled while a viewer with a panel shows a
 * picture, and closeEvent() enables it again.
 */
#include "Viewer.h"

#include "tools/viewer/ViewerPanel.h"
#include "tools/viewer/ViewerRules.h"

#include "tools/opening/ui/ToolWindowEnd.h"

#include "core/Helpers.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/UiPort.h"

#include "platform/picture/Picture.h"
#include "platform/Fs.h"
#include "platform/ReadFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include <exception>
#include <stdexcept>

namespace {
// The viewer opened last, until it closes. Closing or destroying a viewer clears this only if it
// still points to that viewer, so a newer one keeps its place.
Viewer* g_current = nullptr;
// The frame is split over both sides: a 640 pixel wide picture gets a 646 pixel wide window, with
// 3 pixels left and right.
constexpr int kBorder = kViewerFrame / 2;

QString errorText(const std::exception& e)
{
    // Platform errors carry a description of their own. Other texts are read as UTF-8, which
    // matches the toStdString() used where this code throws.
    if (auto* pe = dynamic_cast<const platform::Error*>(&e))
        return pe->description();
    return QString::fromUtf8(e.what());
}
} // namespace

Viewer* Viewer::current() { return g_current; }

// ui, tools and settings are kept as references and must outlive the viewer. panel may be null,
// which turns off stepping, deleting and the disabling of the main window.
Viewer::Viewer(UiPort& ui, ToolState& tools, const Settings& settings,
               std::unique_ptr<ViewerPanel> panel, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), ui_(ui), tools_(tools),
      settings_(settings), panel_(std::move(panel)), main_(mainWindow)
{
    g_current = this;
    // Qt deletes the widget on close, so it must be created with new and not be used once control
    // is back in the event loop.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background for such a widget, so paintEvent() has to fill every pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);

    menu_ = new QMenu(this);
    close_ = menu_->addAction(QStringLiteral("Close"), this, &Viewer::CloseForm);
    menu_->addSeparator();
    size_ = menu_->addAction(QStringLiteral("Size: 0x0"), this, &Viewer::resizeAndSave);
    copy_ = menu_->addAction(QStringLiteral("Copy"), this, &Viewer::copyPicture);
    make_ = menu_->addAction(QStringLiteral("Make"), this, &Viewer::saveAsBitmap);
    print_ = menu_->addAction(QStringLiteral("Print"), this, &Viewer::printPicture);
    delete_ = menu_->addAction(QStringLiteral("Delete"), this, &Viewer::deleteShown);
}

Viewer::~Viewer()
{
    if (g_current == this)
        g_current = nullptr;
}

QAction* Viewer::action(const QString& captionStart) const
{
    // Captions are compared by their start because those of Make and Size change with the picture:
    // "Make" still finds "Make photo.bmp". Hidden entries are found too, and null means that none
    // matches.
    for (QAction* a : menu_->actions())
        if (!a->isSeparator() && a->text().startsWith(captionStart))
            return a;
    return nullptr;
}

QSize Viewer::screenSize() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

QRect Viewer::clientRect() const { return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder); }

void Viewer::decode(const QString& name)
{
    // A large picture takes a moment to decode: off the window's thread, which goes on
    // painting under the busy pointer.
    const QByteArray host = platform::fs::hostPath(name);
    // The name is converted before this, so a throw there leaves no busy pointer behind. From here
    // on both the normal path and the catch must switch it off.
    ui_.setBusy(true);
    platform::picture::Decoded d;
    try {
        // d is filled through a reference and read right after, so this call has to return only
        // when the decode is over.
        ui_.runAside([&d, host] { d = platform::picture::load(host); });
    } catch (...) {
        ui_.setBusy(false);
        throw;
    }
    ui_.setBusy(false);
    if (d.notRegular)
        throw std::runtime_error(platform::fs::notRegularText(FileNamePart(name)).toStdString());
    if (d.image.isNull())
        throw std::runtime_error(
            (QStringLiteral("Can't show ") + FileNamePart(name) + QStringLiteral(": ") + d.error).toStdString());
    // Reached only on success: a picture that can't be decoded leaves the previous surface_ and
    // bitmap_ as they were.
    surface_ = d.image;
    bitmap_ = d.bitmap;
}

// A name relative to the current folder made full: re-reading the panels moves the
// current folder, and the viewer still has to find its picture afterwards.
static QString fullName(const QString& name)
{
    // A name with a drive is taken as full. Otherwise "photo.jpg" with C:\Pics as the current
    // folder becomes "C:\Pics\photo.jpg".
    if (name.size() >= 2 && name[1] == u':')
        return name;
    return AddBackslash(platform::fs::currentFolder()) + name;
}

// Both panels read again; the current folder stays the active panel's, so that a name
// typed without a folder still lands beside the pictures.
void Viewer::rereadPanels()
{
    if (panel_)
        panel_->reread();
}

void Viewer::setMakeEntry()
{
    // No caption shows; the name is for the task bar and the window list.
    setWindowTitle(FileNamePart(tools_.ToolFilePath));
    const QString caption = MakeEntryCaption(tools_.ToolFilePath);
    make_->setVisible(!caption.isEmpty());
    if (!caption.isEmpty())
        make_->setText(caption);
}

void Viewer::setSizeEntry() { size_->setText(SizeEntryCaption(surface_.size())); }

void Viewer::setMainEnabled(bool enabled)
{
    // A viewer opened on a file alone never touched the main window's state, so it leaves it alone
    // here too.
    if (panel_ && main_)
        main_->setEnabled(enabled);
}

// Returns false after the viewer has closed itself, whether the file was not there or could not be
// shown; the caller must then drop its pointer.
bool Viewer::open()
{
    if (tools_.ToolFilePath.isEmpty() || !PathExists(tools_.ToolFilePath)) {
        CloseForm();
        return false;
    }
    tools_.ToolFilePath = fullName(tools_.ToolFilePath);
    try {
        setMakeEntry();
        print_->setVisible(!QPrinterInfo::availablePrinters().isEmpty());
        decode(tools_.ToolFilePath);
        const QSize screen = screenSize(), pic = surface_.size();
        // While the window grows, paintEvent() stops after the background and the edge.
        showPicture_ = false;
        QPoint topLeft(screen.width() / 2 - pic.width() / 2, screen.height() / 2 - pic.height() / 2);
        if (settings_.GraphicViewerAnimation) {
            const std::vector<QRect> frames = OpeningFrames(screen, pic);
            setGeometry(frames.empty() ? QRect(topLeft, QSize(1, 1)) : frames.front());
            show();
            for (const QRect& r : frames) {
                // The first frame is 0x0, so each side is raised to at least 1 pixel.
                setGeometry(r.left(), r.top(), std::max(1, r.width()), std::max(1, r.height()));
                repaint();
                // Painting goes on between the frames, but keys and clicks wait, so none can close
                // the viewer in the middle of this loop.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            // The last frame's corner is kept so that the window does not jump. A 640x480 picture
            // on a 1920x1080 screen ends at top 313, where exact centring would give 300.
            if (!frames.empty())
                topLeft = frames.back().topLeft();
        } else {
            // Shown at once within the screen: a window of the picture's own size first
            // would cost a backing store as large as the picture, and a window manager
            // may keep it larger than the screen.
            setGeometry(OpenedGeometry(topLeft, pic, screen));
            show();
        }
        setGeometry(OpenedGeometry(topLeft, pic, screen));
        comeForward();
        offset_ = QPoint(0, 0);
        showPicture_ = true;
        setSizeEntry();
        update();
        return true;
    } catch (const std::exception& e) {
        // The message comes before the close, so the main window is enabled here rather than left
        // to closeEvent().
        setMainEnabled(true);
        ui_.showMessage(errorText(e), false);
        CloseForm();
        return false;
    }
}

void Viewer::comeForward()
{
    // The main window waits while a picture is shown.
    setMainEnabled(false);
    raise();
    activateWindow();
    setFocus();
}

// Replaces the picture in the open window. A missing name or a failed decode ends in a message and
// closes the viewer, so callers must check for that before they go on.
void Viewer::LoadPic(const QString& name)
{
    try {
        if (name.isEmpty() || !PathExists(name)) {
            ui_.messageBox(QStringLiteral("Trying to view empty file: \n") + name,
                           QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
            CloseForm();
            return;
        }
        // Stored first because setMakeEntry() builds the title and the caption from it. The size
        // entry and the geometry have to wait for decode(), as they read surface_.
        tools_.ToolFilePath = fullName(name);
        setMakeEntry();
        decode(tools_.ToolFilePath);
        // An offset left from a larger picture could put this one out of view.
        offset_ = QPoint(0, 0);
        setSizeEntry();
        setGeometry(CentredGeometry(surface_.size(), screenSize()));
        comeForward();
        update();
    } catch (const std::exception& e) {
        setMainEnabled(true);
        ui_.messageBox(errorText(e), QStringLiteral("Vandor"), MsgButtons::OkOnly, MsgIcon::None);
        CloseForm();
    }
}

// Needs a panel and a valid entry index. The members can still be read after LoadPic() has closed
// the window, because Qt puts off the deletion until the event loop runs.
void Viewer::showEntry(std::int64_t i)
{
    const PanelState& ps = panel_->panel();
    LoadPic(ps.PanelPath + ps.Record.Names[std::size_t(i)]);
    // The panel's cursor follows the picture shown, unless loading it closed the viewer.
    if (g_current == this && !closing_)
        panel_->locate(FileNamePart(tools_.ToolFilePath));
}

void Viewer::NextFile()
{
    if (!panel_) {
        ui_.messageBox(QStringLiteral("Form unloaded"), QStringLiteral("Vandor"),
                       MsgButtons::OkOnly, MsgIcon::None);
        return;
    }
    // The step is counted from the panel's cursor, not from the picture shown; locate() in
    // showEntry() keeps the two together.
    const std::int64_t i = StepPicture(panel_->panel(), panel_->cursorEntry(), true);
    if (i < 0) {
        ui_.messageBox(QStringLiteral("No next file."), QStringLiteral("Vandor"),
                       MsgButtons::OkOnly, MsgIcon::None);
        return;
    }
    showEntry(i);
}

void Viewer::PreviousFile()
{
    if (!panel_)
        return;
    const std::int64_t i = StepPicture(panel_->panel(), panel_->cursorEntry(), false);
    if (i < 0)
        return;
    showEntry(i);
}

void Viewer::CloseForm()
{
    // closeEvent() sets this flag, so a second request during or after the close does nothing.
    if (closing_)
        return;
    close();
}

// Closing by way of the window manager also ends here, so the clean-up belongs in this method and
// not in CloseForm(). The main window is enabled before this one goes, since a disabled window
// can't take over the input.
void Viewer::closeEvent(QCloseEvent* e)
{
    closing_ = true;
    setMainEnabled(true);
    tools_.ToolFilePath.clear();
    if (g_current == this)
        g_current = nullptr;
    QWidget::closeEvent(e);
    ReturnFromToolWindow(panel_ != nullptr, main_);
}

void Viewer::copyPicture()
{
    QClipboard* c = QGuiApplication::clipboard();
    c->clear();
    // This is the picture as shown, so after a resize the resized one is copied.
    c->setImage(surface_);
}

void Viewer::printPicture()
{
    // Printing errors are ignored, as the printer's own queue reports them.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return;
    QPrinter printer(info);
    QPainter p;
    if (p.begin(&printer)) {
        // Drawn unscaled from the page's corner; whatever reaches past the page is cut off.
        p.drawImage(QPoint(0, 0), surface_);
        p.end();
    }
}

void Viewer::deleteShown()
{
    if (!panel_)
        return;
    // The delete asks its questions while the main window is enabled, and the window is disabled
    // again afterwards even if the delete threw.
    setMainEnabled(true);
    try {
        panel_->deleteChosen();
    } catch (const std::exception& e) {
        ui_.showMessage(errorText(e), false);
    }
    setMainEnabled(false);
    QApplication::processEvents();
    // Loads whatever entry the panel's cursor is on now, after an error as well. An entry that
    // can't be shown as a picture closes the viewer through LoadPic().
    LoadPic(panel_->panel().PanelPath + panel_->cursorCaption());
}

void Viewer::saveAsBitmap()
{
    const QString prompt = QStringLiteral("Please, enter the name of the graphics file to save.\n\r"
                                          "It must be a bitmap. If BMP extension is omitted,\n\r"
                                          "it will be added automatically.");
    // The proposed name is the caption without its first five characters: "Make photo.bmp" offers
    // "photo.bmp".
    const std::optional<QString> answer = ui_.inputBox(prompt, QStringLiteral("Save as bitmap"),
                                                       make_->text().mid(5));
    if (!answer || answer->isEmpty())
        return;
    const QString name = BitmapAnswerName(*answer);
    try {
        // The completed name is tested, so the answer "photo" asks about an existing "photo.bmp".
        if (PathExists(name)
            && ui_.messageBox(QStringLiteral("Overwrite existing ") + name + QStringLiteral(" ?"),
                              QStringLiteral("File already exists"), MsgButtons::YesNo,
                              MsgIcon::Question) != MsgResult::Yes)
            return;
        QString error;
        if (!platform::picture::saveBitmap(surface_, platform::fs::hostPath(name), &error))
            throw std::runtime_error(error.toStdString());
        rereadPanels();
    } catch (const std::exception& e) {
        ui_.showMessage(errorText(e), false);
    }
}

// Both questions and the overwrite check come before any change, so cancelling one of them leaves
// the window and the picture untouched.
void Viewer::resizeAndSave()
{
    try {
        const std::optional<QString> answer = ui_.inputBox(
            QStringLiteral("Enter new picture size in the following format:\r\nNNNxMMM (in pixels)"),
            QStringLiteral("Resize picture"),
            QStringLiteral("%1x%2").arg(surface_.width()).arg(surface_.height()));
        if (!answer || answer->isEmpty())
            return;
        // An answer without "x" throws and is reported by the catch below; a size out of range
        // just ends the command.
        const std::optional<QSize> size = ParseResizeAnswer(*answer);
        if (!size)
            return;
        const std::optional<QString> target = ui_.inputBox(
            QStringLiteral("Enter graphics filename to save picture with new size:\r\nit must be a BMP file"),
            QStringLiteral("Enter filename"), ResizeDefaultTarget(tools_.ToolFilePath));
        if (!target || target->isEmpty())
            return;
        const QString name = ResizeTargetName(*target);
        if (PathExists(name)
            && ui_.messageBox(QStringLiteral("Overwrite ") + name + QStringLiteral("?"),
                              QStringLiteral("File already exists"), MsgButtons::YesNo,
                              MsgIcon::None) != MsgResult::Yes)
            return;
        hide();
        const QSize screen = screenSize();
        const QSize outer = *size + QSize(kViewerFrame, kViewerFrame);
        setGeometry(QRect(QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2), outer));
        // Read from the file again because surface_ may hold an earlier resize: going from 640x480
        // to 64x48 and then to 320x240 would otherwise enlarge the small copy.
        decode(tools_.ToolFilePath);
        QImage resized(*size, QImage::Format_RGB32);
        // The new image has no alpha channel, so white shows through where the source is
        // transparent.
        resized.fill(Qt::white);
        {
            // The inner block ends the painter before the image is handed to surface_.
            QPainter p(&resized);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(resized.rect(), surface_);
        }
        surface_ = resized;
        offset_ = QPoint(0, 0);
        QString error;
        const bool written = platform::picture::saveBitmap(surface_, platform::fs::hostPath(name), &error);
        rereadPanels();
        setSizeEntry();
        show();
        raise();
        activateWindow();
        // Thrown only now, so that the viewer is visible again when the message appears. The
        // resized picture stays on show even if it could not be written.
        if (!written)
            throw std::runtime_error(error.toStdString());
    } catch (const std::exception& e) {
        // A throw after hide() would otherwise leave an open viewer that nobody can see.
        if (isHidden() && !closing_)
            show();
        ui_.showMessage(errorText(e), false);
    }
}

void Viewer::setOffset(QPoint p)
{
    if (p == offset_)
        return;
    offset_ = p;
    update();
}

// Negative steps move the view toward the picture's left or top, positive ones toward its right or
// bottom. The offset runs the other way: dy 10 on a tall picture takes offset 0 to -10.
void Viewer::scroll(int dx, int dy)
{
    const QRect c = clientRect();
    QPoint o = offset_;
    if (dx < 0) o.setX(ScrollTowardStart(o.x(), -dx));
    if (dx > 0) o.setX(ScrollTowardEnd(o.x(), surface_.width(), c.width(), dx));
    if (dy < 0) o.setY(ScrollTowardStart(o.y(), -dy));
    if (dy > 0) o.setY(ScrollTowardEnd(o.y(), surface_.height(), c.height(), dy));
    setOffset(o);
}

void Viewer::popUp(QPoint global, bool closeDefault)
{
    // Close is marked as the default only for a menu opened from the keyboard; null removes the
    // mark left by an earlier popup.
    menu_->setDefaultAction(closeDefault ? close_ : nullptr);
    menu_->popup(global);
}

void Viewer::keyPressEvent(QKeyEvent* e)
{
    // Used only in the default branch: a key without its own case closes the viewer when pressed
    // alone, but not together with Shift, Ctrl or Alt.
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (e->key()) {
    case Qt::Key_F1: return;
    case Qt::Key_Menu: popUp(mapToGlobal(rect().center()), true); return;
    case Qt::Key_Space: NextFile(); return;
    // Ctrl and Shift act as keys of their own here, so repeats are ignored to make one press one
    // step.
    case Qt::Key_Control: if (!e->isAutoRepeat()) NextFile(); return;
    case Qt::Key_Backspace: PreviousFile(); return;
    case Qt::Key_Shift: if (!e->isAutoRepeat()) PreviousFile(); return;
    case Qt::Key_Delete: deleteShown(); return;
    case Qt::Key_Up: scroll(0, -10); return;
    case Qt::Key_PageUp: scroll(0, -50); return;
    case Qt::Key_Down: scroll(0, 10); return;
    case Qt::Key_PageDown: scroll(0, 50); return;
    case Qt::Key_Left: scroll(-10, 0); return;
    case Qt::Key_Right: scroll(10, 0); return;
    // End moves right by 50 pixels and not to the end of the picture.
    case Qt::Key_End: scroll(50, 0); return;
    case Qt::Key_Escape: CloseForm(); return;
    default:
        if (mods == Qt::NoModifier)
            CloseForm();
    }
}

void Viewer::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const QRect c = clientRect();
        if (surface_.width() > c.width() || surface_.height() > c.height()) {
            dragging_ = true;
            // The grabbed point in picture coordinates: a press at client point (100, 50) with
            // offset (-200, 0) stores (300, 50).
            dragStart_ = e->position().toPoint() - c.topLeft() - offset_;
            setCursor(Qt::ClosedHandCursor);
        }
    }
}

void Viewer::contextMenuEvent(QContextMenuEvent* e)
{
    popUp(e->globalPos(), e->reason() == QContextMenuEvent::Keyboard);
}

void Viewer::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging_ || !(e->buttons() & Qt::LeftButton))
        return;
    const QRect c = clientRect();
    // Only the movement not yet applied. With 300 grabbed at offset -200, a pointer at 90 gives
    // -10 and moves the offset to -210; the same position again then gives 0.
    const QPoint delta = e->position().toPoint() - c.topLeft() - offset_ - dragStart_;
    setOffset(QPoint(DragOffset(offset_.x(), delta.x(), surface_.width(), c.width()),
                     DragOffset(offset_.y(), delta.y(), surface_.height(), c.height())));
}

void Viewer::mouseReleaseEvent(QMouseEvent* e)
{
    if (dragging_) {
        dragging_ = false;
        unsetCursor();
    }
}

void Viewer::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect c = clientRect();
    p.fillRect(rect(), palette().window());
    // A raised edge around the picture, as the classic border.
    p.setPen(palette().light().color());
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(palette().dark().color());
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    if (!showPicture_ || surface_.isNull())
        return;
    p.setClipRect(c);
    if (!bitmap_ || surface_.hasAlphaChannel())
        p.fillRect(c, Qt::white);
    // Only the part in view is drawn, so a large picture scrolls without delay.
    const QRect target = c.intersected(e->rect());
    // Maps window pixels to picture pixels: with the client area at (3, 3) and offset (-200, 0),
    // window point (3, 3) reads picture point (200, 0).
    const QRect source = target.translated(-c.topLeft() - offset_);
    p.drawImage(target.topLeft(), surface_, source);
    painted_ = true;
}
