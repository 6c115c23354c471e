/*
 * Carries panel changes from the state to the widgets. Selection changes come through a listener
 * and are merged into one queued panelChanged(), which repaints the panel, informs screen readers
 * and syncs the thumb. The full folder path is kept apart from the label's shortened text, so it
 * can be fitted again after each layout change.
 */
#include "PanelWidgets.h"
#include "PanelAccessible.h"

#include "Panel.h"
#include "panels/PanelGrid.h"
#include "PanelPainting.h"
#include "ScrollThumb.h"
#include "core/PanelRecord.h"

#include <QFontMetrics>
#include <QLabel>

void PanelWidgets::attach(int p, Panel* panel, ScrollThumb* thumb, QLabel* dir, QLabel* info)
{
    panel_[p] = panel;
    thumb_[p] = thumb;
    dir_[p] = dir;
    info_[p] = info;
    // The flag merges a burst: 500 notifications in one event queue a single repaint. It is
    // cleared before panelChanged() runs, so a change made during the repaint queues another.
    st_.Panel[std::size_t(p)].setListener([this, p] {
        if (repaintPending_[std::size_t(p)] || !panel_[p])
            return;
        repaintPending_[std::size_t(p)] = true;
        QMetaObject::invokeMethod(
            panel_[p],
            [this, p] {
                repaintPending_[std::size_t(p)] = false;
                panelChanged(p);
            },
            Qt::QueuedConnection);
    });
}

PanelWidgets::~PanelWidgets()
{
    // The listeners capture this object but sit in state it does not own, so they must go before
    // it does.
    for (int p = 1; p <= 2; ++p)
        st_.Panel[std::size_t(p)].setListener({});
}

void PanelWidgets::setPanelDir(int p, const QString& text)
{
    dirText_[p] = text;
    fitPathLabel(p);
}

void PanelWidgets::fitPathLabel(int p)
{
    QLabel* label = dir_[p];
    if (!label)
        return;
    const QString& path = dirText_[p];
    const QFontMetrics m(label->font());
    const auto width = [&](const QString& t) { return m.horizontalAdvance(t); };
    const QString shown = PathLabelText(path, label->width(), width);
    // Setting text only when it differs spares the label a needless update.
    if (label->text() != shown)
        label->setText(shown);
    // The whole path as tooltip only when it does not fit.
    label->setToolTip(width(path) > label->width() - 4 ? path : QString());
}

void PanelWidgets::setPanelInfo(int p, const QString& text)
{
    if (info_[p] && info_[p]->text() != text)
        info_[p]->setText(text);
}

void PanelWidgets::panelChanged(int p)
{
    if (panel_[p]) {
        panel_[p]->update();
        PanelAccessible::announce(panel_[p]);
    }
    if (thumb_[p])
        thumb_[p]->sync();
}

QRect PanelWidgets::panelGeometry(int p) const
{
    return panel_[p] ? panel_[p]->geometry() : QRect();
}

int PanelWidgets::textHeight(const PanelFont& font, const QString& text) const
{
    return QFontMetrics(ToQFont(font)).height();
}

void PanelWidgets::layoutChanged(UiPort& ui)
{
    UpdateRowsPerColumn(st_, ui);
    for (int p = 1; p <= 2; ++p) {
        fitPathLabel(p);
        PlaceScrollThumb(st_, ui, p);
    }
}

void PanelWidgets::backgroundChanged()
{
    for (int p = 1; p <= 2; ++p)
        if (panel_[p])
            panel_[p]->backgroundChanged();
}
