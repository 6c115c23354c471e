#pragma once
// A painted panel as a screen reader sees it: a list whose items are the entries it
// shows, each with its name, whether it is selected and whether the cursor is on it.
// The panel draws its entries itself, so without this the accessibility tree holds an
// empty filler where the entries are.

#include <QAccessibleWidget>

#include <QHash>
#include <QString>

#include <cstdint>

class Panel;

class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(Panel* panel);
    ~PanelAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    Panel* panel() const;
    // The entries the panel shows: slot numbers of the cells with an entry, in order.
    int entryCount() const;

    // Called after the panel changed: tells a screen reader where the cursor now is (and
    // that the items changed when the panel shows another folder or scrolled).
    static void announce(Panel* panel);

private:
    mutable QHash<int, QAccessible::Id> children_;
    QString shownPath_;
    std::int64_t shownFirst_ = -1, shownCursor_ = -1;
    bool shownActive_ = false;
};

// Makes Qt build a PanelAccessible for every Panel; called once by the panel.
void InstallPanelAccessibility();
