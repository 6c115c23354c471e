/*
 * Shows the panel view's thumb rectangle as a small child widget and passes its mouse events on as
 * signals.
 */
#include "ScrollThumb.h"

#include "panels/PanelGrid.h"
#include "PanelPainting.h"
#include "core/PanelRecord.h"

#include <QPainter>

// The state is held by reference and must outlive the widget, which stays hidden until sync()
// shows it.
ScrollThumb::ScrollThumb(const PanelState& ps, int p, QWidget* parent) : QWidget(parent), ps_(ps)
{
    setObjectName(QStringLiteral("HSB%1").arg(p));
    setFixedSize(kThumbWidth, kThumbHeight);
    hide();
}

void ScrollThumb::sync()
{
    const PanelView& v = ps_.View;
    if (!v.ThumbVisible) {
        hide();
        return;
    }
    if (geometry() != v.Thumb)
        move(v.Thumb.topLeft());
    show();
    raise();
}

void ScrollThumb::paintEvent(QPaintEvent*)
{
    // Painted once and shared by both thumbs.
    static const QPixmap picture = ScrollThumbPicture();
    QPainter(this).drawPixmap(0, 0, picture);
}
