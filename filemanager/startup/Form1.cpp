/*
 * Brings the main window up and takes it down around the shared VnState. load() prepares folders,
 * reads the settings, then places and shows the window; placeWindow() depends on the settings
 * step, since it reads S.WindowPosition. Closing runs unload(), which turns the window's state
 * back into that setting before UnloadState() writes the settings out. Positions are stored in
 * twips and used in pixels.
 */
#include "Form1.h"

#include "Lifecycle.h"
#include "State.h"
#include "UiPort.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QScreen>

#include <cstdio>
#include <exception>

namespace {
// A load step that fails is skipped; the next one runs.
template <class F>
void step(const char* what, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vn: %s: %s\n", what, e.what());
    } catch (...) {
        std::fprintf(stderr, "vn: %s failed\n", what);
    }
}

QRect pixels(const QRect& twips)
{
    // Division truncates, but whole pixels stored by twips() come back exactly: 192 becomes 2880
    // and then 192 again.
    return QRect(twips.left() / kTwipsPerPixel, twips.top() / kTwipsPerPixel,
                 twips.width() / kTwipsPerPixel, twips.height() / kTwipsPerPixel);
}

QRect twips(const QRect& px)
{
    return QRect(px.left() * kTwipsPerPixel, px.top() * kTwipsPerPixel,
                 px.width() * kTwipsPerPixel, px.height() * kTwipsPerPixel);
}
} // namespace

Form1::Form1(VnState& st, QWidget* parent) : QWidget(parent), st_(st)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vandor"));
    // Created disabled so that no input arrives while it is being built.
    setEnabled(false);
}

void Form1::load()
{
    st_.ui().setBusy(true);
    step("folders", [&] { PrepareFolders(st_); });
    step("settings", [&] {
        st_.InstalledFonts = QFontDatabase::families();
        LoadStateSettings(st_);
    });
    step("window placement", [&] { placeWindow(); });
    setEnabled(true);
    step("file colours", [&] { ApplyFileColours(st_); });
    st_.SuppressResize = true;
    if (!isMinimized() && !isMaximized())
        show();
    st_.SuppressResize = false;
    st_.ui().setBusy(false);
    QApplication::processEvents();
}

void Form1::placeWindow()
{
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // The centred bounds count from 0, so they are moved to this screen's corner: a width of 1024
    // gives left 192 plus the screen's own left edge.
    const QRect centred = pixels(CentredBoundsTwips(screen.width(), screen.height()))
                              .translated(screen.topLeft());
    const WindowPlacement p = ParseWindowPosition(st_.S.WindowPosition);
    switch (p.kind) {
    case WindowPlacement::Center:
        setGeometry(centred);
        break;
    case WindowPlacement::Maximized:
        setGeometry(centred);
        showMaximized();
        st_.IsMaximized = true;
        break;
    case WindowPlacement::Minimized:
        setGeometry(centred);
        showMinimized();
        break;
    case WindowPlacement::Bounds: {
        // Taking 20 pixels off each side demands that more than 20 overlap the screen: with the
        // screen starting at 0, a 640 wide window at -620 is centred, at -619 it stays.
        QRect r = pixels(p.twips);
        // A stored position far off the screen, or of no size, opens where it can be seen.
        if (r.width() < 100 || r.height() < 100 || !screen.intersects(r.adjusted(20, 20, -20, -20)))
            r = centred;
        setGeometry(r);
        break;
    }
    }
}

void Form1::closeEvent(QCloseEvent* e)
{
    unload();
    e->accept();
    QApplication::quit();
}

void Form1::unload()
{
    // A second close event stops here, so position and settings are stored once.
    if (unloaded_)
        return;
    unloaded_ = true;
    DeleteTempFiles(st_);

    ClosingWindow w;
    w.maximized = isMaximized();
    w.minimized = isMinimized();
    w.clientWidth = width();
    w.clientHeight = height();
    QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    // Bounds too small to lay out are replaced by the centred ones, so that the next start does
    // not open at that size.
    if (!w.maximized && !w.minimized && TooSmallToLayOut(st_, w.clientWidth, w.clientHeight)) {
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        normal = pixels(CentredBoundsTwips(screen.width(), screen.height())).translated(screen.topLeft());
        hide();
        setGeometry(normal);
    }
    w.boundsTwips = twips(normal);
    // Must come before UnloadState(), which saves S. A stored "Center" stays, and minimized wins
    // over maximized.
    st_.S.WindowPosition = WindowPositionAtClose(st_.S.WindowPosition, w);
    UnloadState(st_);
}
