/*
 * Presents a panel to assistive tools as a list whose items are the slots on view. A child's index
 * is its slot, not its entry, so after scrolling the same item describes whatever entry now stands
 * there. Items are made on demand, registered with Qt and kept in children_ until the list is
 * destroyed. Changes go out through announce, which compares the panel with what it last recorded.
 */
#include "PanelAccessible.h"

#include "Panel.h"

#include "core/PanelRecord.h"
#include "panels/PanelGrid.h"
#include "panels/Selection.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// One entry of a panel: a list item without an object of its own.
class PanelEntryAccessible : public QAccessibleInterface {
public:
    PanelEntryAccessible(Panel* panel, int slot) : panel_(panel), slot_(slot) {}

    // The QPointer turns null when the widget is destroyed, so an item that outlives its panel
    // reports itself invalid instead of reading freed memory.
    bool isValid() const override { return panel_ && slot_ >= 0; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return panel_ ? panel_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(panel_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return SlotCaption(panel_->panels(), panel_->panelNumber(), slot_);
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // SlotRect counts from the first cell, so the border is added before mapping to the
        // screen.
        const QRect cell = SlotRect(panel_->panels(), slot_).translated(Panel::clientOrigin());
        return QRect(panel_->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const PanelsState& st = panel_->panels();
        const int p = panel_->panelNumber();
        s.selectable = true;
        s.multiSelectable = true;
        s.focusable = true;
        const std::int64_t entry = SlotEntry(st, p, slot_);
        // The test for a negative entry comes first, so isSelected is never asked about an empty
        // slot.
        s.selected = entry >= 0 && st.Panel[p].isSelected(entry);
        const bool cursorHere = st.Panel[p].CursorSlot == slot_;
        // The cursor's item is active in both panels, but focused only in the active panel of the
        // active window.
        s.active = cursorHere;
        s.focused = cursorHere && panel_->isActivePanel() && panel_->window()->isActiveWindow();
        s.invisible = !panel_->isVisible();
        return s;
    }

private:
    QPointer<Panel> panel_;
    int slot_;
};

QAccessibleInterface* panelFactory(const QString& className, QObject* object)
{
    // Qt asks with the object's class name and then with those of its base classes; answering only
    // to "Panel" leaves the other names to other factories.
    if (className == QLatin1String("Panel") && object && object->isWidgetType())
        if (auto* panel = qobject_cast<Panel*>(object))
            return new PanelAccessible(panel);
    return nullptr;
}

} // namespace

void InstallPanelAccessibility()
{
    // Every Panel's constructor calls this, and the local static lets only the first call install
    // the factory.
    static const bool installed = [] {
        QAccessible::installFactory(panelFactory);
        return true;
    }();
    (void)installed;
}

PanelAccessible::PanelAccessible(Panel* panel) : QAccessibleWidget(panel, QAccessible::List) {}

PanelAccessible::~PanelAccessible()
{
    // The items were registered by child() and have no object whose end would remove them, so they
    // are deleted here by id.
    for (const QAccessible::Id id : std::as_const(children_))
        QAccessible::deleteAccessibleInterface(id);
}

Panel* PanelAccessible::panel() const
{
    // The constructor takes nothing but a Panel, which is what makes the unchecked cast valid.
    return static_cast<Panel*>(widget());
}

QString PanelAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        const PanelsState& st = panel()->panels();
        const int p = panel()->panelNumber();
        return (p == 1 ? QStringLiteral("Left panel: ") : QStringLiteral("Right panel: "))
               + st.Panel[p].PanelPath;
    }
    if (t == QAccessible::Description)
        return QStringLiteral("%1 entries, %2 selected")
            .arg(panel()->panels().Panel[panel()->panelNumber()].Record.Names.size())
            .arg(panel()->panels().Panel[panel()->panelNumber()].selectedCount());
    return QAccessibleWidget::text(t);
}

int PanelAccessible::entryCount() const
{
    const PanelsState& st = panel()->panels();
    const int p = panel()->panelNumber();
    // Matches the painting, which shows no entries during a read.
    if (st.Panel[p].Reading)
        return 0;
    int n = 0;
    // Slots fill in order: the first empty one ends the entries shown.
    while (n < st.Panel[p].View.SlotCount && SlotEntry(st, p, n) >= 0)
        ++n;
    return n;
}

int PanelAccessible::childCount() const
{
    return entryCount();
}

QAccessibleInterface* PanelAccessible::child(int index) const
{
    // Checked before the cache, because items stay cached when the list shrinks: with 10 entries
    // left, index 30 gives null even if its item exists.
    if (index < 0 || index >= entryCount())
        return nullptr;
    if (const auto it = children_.constFind(index); it != children_.constEnd())
        return QAccessible::accessibleInterface(*it);
    // Having no object, the item can be found again only by the id that registering returns; Qt
    // owns it from then on.
    auto* item = new PanelEntryAccessible(panel(), index);
    children_.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int PanelAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Searches the cache by interface, since an item does not tell its slot. One beyond the
    // present entries counts as no child.
    for (auto it = children_.constBegin(); it != children_.constEnd(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key() < entryCount() ? it.key() : -1;
    return -1;
}

QAccessibleInterface* PanelAccessible::childAt(int x, int y) const
{
    // The point arrives in screen coordinates; slotAt takes widget coordinates and removes the
    // border itself.
    const QPoint local = panel()->mapFromGlobal(QPoint(x, y));
    const std::int64_t slot = panel()->slotAt(local);
    return slot >= 0 && slot < entryCount() ? child(int(slot)) : nullptr;
}

QAccessibleInterface* PanelAccessible::focusChild() const
{
    const PanelsState& st = panel()->panels();
    const int p = panel()->panelNumber();
    const std::int64_t cursor = st.Panel[p].CursorSlot;
    return cursor >= 0 && cursor < entryCount() ? child(int(cursor)) : nullptr;
}

void PanelAccessible::announce(Panel* panel)
{
    // Returns before anything is recorded, so the first call after a tool starts listening
    // compares with older values and reports the difference.
    if (!QAccessible::isActive())
        return;
    auto* self = dynamic_cast<PanelAccessible*>(QAccessible::queryAccessibleInterface(panel));
    if (!self)
        return;
    const PanelsState& st = panel->panels();
    const int p = panel->panelNumber();
    const PanelState& ps = st.Panel[p];
    // A new path or first column puts other entries in the same slots, so the name and the
    // children are announced anew.
    if (ps.PanelPath != self->shownPath_ || ps.FirstColumn != self->shownFirst_) {
        self->shownPath_ = ps.PanelPath;
        self->shownFirst_ = ps.FirstColumn;
        QAccessibleEvent names(panel, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&names);
        QAccessibleEvent reorder(panel, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
        // Forces a focus event below even if the cursor kept its slot, as when a folder is opened
        // with the cursor at slot 0 before and after.
        self->shownCursor_ = -1;
    }
    const bool active = panel->isActivePanel();
    // Only the active panel reports focus. On a switch with both cursors unmoved, the newly active
    // panel sends one event because its flag changed, and the other sends none.
    if ((ps.CursorSlot != self->shownCursor_ || active != self->shownActive_) && active
        && ps.CursorSlot < self->entryCount()) {
        QAccessibleEvent focus(panel, QAccessible::Focus);
        focus.setChild(int(ps.CursorSlot));
        QAccessible::updateAccessibility(&focus);
    }
    // Recorded even when no event went out, so a cursor moved in the inactive panel is reported
    // once that panel becomes active.
    self->shownCursor_ = ps.CursorSlot;
    self->shownActive_ = active;
}
