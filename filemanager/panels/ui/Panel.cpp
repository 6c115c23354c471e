/*
 * Draws one panel from the shared state and reports mouse events with the slot they hit. Each
 * paint lays down the background, the edge, the cells and the frame box, then the inverting
 * separator and band. Painting, hit testing and tooltips all shift by clientOrigin(), so a cell is
 * hit where it is drawn. Fonts and the gradient are cached under string keys and rebuilt when
 * their key differs.
 */
#include "Panel.h"
#include "PanelAccessible.h"

#include "panels/PanelBackground.h"
#include "panels/PanelGrid.h"
#include "PanelPainting.h"
#include "core/VnState.h"
#include "panels/QuickPreview.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <qdrawutil.h>

Panel::Panel(VnState& st, int p, QWidget* parent) : QWidget(parent), st_(st), p_(p)
{
    setObjectName(QStringLiteral("Panel%1").arg(p));
    // Qt no longer erases the widget before painting, so paintBackground and the shaded edge
    // together have to cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held, and hovering would neither
    // preview an entry nor change the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    InstallPanelAccessibility();
}

QPoint Panel::clientOrigin() { return QPoint(kPanelBorder, kPanelBorder); }

const PanelsState& Panel::panels() const { return st_; }

bool Panel::isActivePanel() const { return p_ == st_.ActivePanel; }

std::int64_t Panel::slotAt(QPoint pos) const
{
    const QPoint c = pos - clientOrigin();
    return SlotAt(st_, p_, c.x(), c.y());
}

void Panel::backgroundChanged()
{
    // The key holds only the size and the two end colours, though GradientFill takes
    // TitleBarColour as well. Clearing it makes the next paint redraw the gradient whatever has
    // changed.
    gradientKey_.clear();
    update();
}

void Panel::rememberGeometry()
{
    // Geometry is position and size together, so both the move and the resize handler come here.
    st_.Panel[p_].View.Geometry = geometry();
}

void Panel::resizeEvent(QResizeEvent*) { rememberGeometry(); }
void Panel::moveEvent(QMoveEvent*) { rememberGeometry(); }

void Panel::updateFonts()
{
    const PanelFont& f = st_.PanelFontSpec;
    // Every setting ToQFont is expected to follow needs a place in this key, or changing it leaves
    // the old fonts in use. Size 9 upright ends the key in "/9/0".
    const QString key = f.Name + QLatin1Char('/') + QString::number(f.Size) + QLatin1Char('/')
                        + QString::number(int(f.Italic));
    if (key == fontKey_)
        return;
    fontKey_ = key;
    font_ = ToQFont(f);
    bold_ = font_;
    bold_.setBold(true);
}

void Panel::paintBackground(QPainter& g)
{
    const QRect client = rect().adjusted(kPanelBorder, kPanelBorder, -kPanelBorder, -kPanelBorder);
    const PanelBackgroundKind kind = BackgroundKind(st_.S);
    const QImage& picture = BackgroundImage();
    // A picture setting without a loaded image falls through to the plain fill at the end.
    if (kind == PanelBackgroundKind::Picture && !picture.isNull()) {
        // The source starts at the panel's place in its parent, so each panel shows its own part
        // of one picture that seems to lie behind both. The fill below shows where the picture
        // ends or is transparent.
        const QPoint from = pos() + clientOrigin();
        g.fillRect(client, ToQColor(st_.PanelColour));
        g.drawImage(client.topLeft(), picture, QRect(from, client.size()));
        return;
    }
    if (kind == PanelBackgroundKind::Gradient) {
        Colour left, right;
        PanelGradientColours(st_.TitleBarColour, st_.PanelColour, p_, &left, &right);
        const QString key = QStringLiteral("%1x%2/%3/%4").arg(client.width()).arg(client.height())
                                .arg(left).arg(right);
        if (key != gradientKey_) {
            gradientKey_ = key;
            // A panel shrunk to less than its borders has an empty client area; one pixel at least
            // keeps the pixmap valid for the painter.
            gradient_ = QPixmap(client.size().expandedTo(QSize(1, 1)));
            QPainter pg(&gradient_);
            GradientFill(pg, gradient_.size(), st_.TitleBarColour, left, right, true);
        }
        g.drawPixmap(client.topLeft(), gradient_);
        return;
    }
    g.fillRect(client, ToQColor(st_.PanelColour));
}

void Panel::paintEvent(QPaintEvent* e)
{
    updateFonts();
    QPainter g(this);
    paintBackground(g);
    qDrawShadePanel(&g, rect(), palette(), true, kPanelBorder);

    const QPoint origin = clientOrigin();
    // Set before the translation, so the clip is in widget coordinates; everything drawn after it,
    // and the dirty rectangle, is in cell coordinates.
    g.setClipRect(rect().adjusted(kPanelBorder, kPanelBorder, -kPanelBorder, -kPanelBorder));
    g.translate(origin);
    const QRect dirty = e->rect().translated(-origin);
    const PanelState& ps = st_.Panel[p_];
    const PanelView& v = ps.View;
    const PanelRecord& rec = ps.Record;
    const bool active = p_ == st_.ActivePanel;
    const QFontMetrics metrics(font_);
    // While the panel is being read no slot is drawn, which keeps a half-built record from being
    // indexed here.
    for (std::int64_t s = 0; s < (ps.Reading ? 0 : v.SlotCount); ++s) {
        const QRect cell = SlotRect(st_, s);
        if (cell.left() > dirty.right())
            break;   // columns go left to right
        if (!cell.intersects(dirty))
            continue;
        // Drawn before the entry is looked up, so the bar lies under the text and also shows on an
        // empty slot.
        if (active && v.CursorBar && s == ps.CursorSlot)
            g.fillRect(cell, ToQColor(st_.CursorColour));
        const std::int64_t entry = SlotEntry(st_, p_, s);
        if (entry < 0)
            continue;
        // Folders come first in the record: with LastFolderIndex 2, entries 0 to 2 are bold and
        // entry 3 is the first file.
        g.setFont(entry <= rec.LastFolderIndex ? bold_ : font_);
        g.setPen(ToQColor(ps.isSelected(entry) ? st_.SelectedColour : st_.FileColour));
        g.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   rec.Names[std::size_t(entry)]);
    }
    if (v.FrameVisible && !ps.Reading && v.FrameSlot >= 0 && v.FrameSlot < v.SlotCount) {
        g.setPen(ToQColor(v.FrameColour));
        g.setBrush(Qt::NoBrush);
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the box
        // is shrunk to stay inside the cell.
        g.drawRect(SlotRect(st_, v.FrameSlot).adjusted(0, 0, -1, -1));
    }
    // Separator and rectangle invert what lies under them, so they show on any background.
    g.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    if (v.SeparatorVisible) {
        g.setPen(Qt::white);
        g.drawLine(v.SeparatorX, 0, v.SeparatorX, height());
    }
    if (v.BandVisible) {
        g.setPen(QPen(Qt::white, 1, Qt::DashLine));
        // A band dragged up or left has negative width or height, which normalized() turns round.
        g.drawRect(v.Band.normalized());
    }
}

bool Panel::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const std::int64_t slot = slotAt(help->pos());
        const std::int64_t entry = SlotEntry(st_, p_, slot);
        if (entry >= 0) {
            updateFonts();
            const QString& name = st_.Panel[p_].Record.Names[std::size_t(entry)];
            const QFont& f = entry <= st_.Panel[p_].Record.LastFolderIndex ? bold_ : font_;
            // Measured in the font the entry is painted in, as a bold folder name can overflow
            // where the plain one would fit. The tip appears only for names wider than the entry.
            if (QFontMetrics(f).horizontalAdvance(name) > st_.EntryWidth) {
                QToolTip::showText(help->globalPos(), name, this,
                                   SlotRect(st_, slot).translated(clientOrigin()));
                return true;
            }
        }
        // Returning true keeps the base class from handling the event, and ignoring it lets Qt
        // offer it to the parent widget.
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

void Panel::mousePressEvent(QMouseEvent* e)
{
    // Hidden before the signal, so the handlers run with the preview already told to go.
    HideQuickPreview(st_.ui());
    emit mousePressed(e, slotAt(e->pos()));
}

void Panel::mouseMoveEvent(QMouseEvent* e)
{
    const std::int64_t slot = slotAt(e->pos());
    // The ".." entry has a pointer of its own.
    if (slot == 0 && SlotCaption(st_, p_, 0) == QLatin1String(".."))
        setCursor(Qt::UpArrowCursor);
    else
        unsetCursor();
    PreviewHoveredEntry(st_, st_.S, st_.Tools.QuickPreviewName, st_.ui(), p_, slot,
                        e->buttons() != Qt::NoButton || (e->modifiers() & Qt::ShiftModifier),
                        e->globalPosition().toPoint());
    emit mouseMoved(e, slot);
}

void Panel::mouseReleaseEvent(QMouseEvent* e) { emit mouseReleased(e, slotAt(e->pos())); }

void Panel::mouseDoubleClickEvent(QMouseEvent* e) { emit mouseDoubleClicked(e, slotAt(e->pos())); }
