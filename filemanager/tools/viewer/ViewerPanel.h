#pragma once
// The active panel as the picture viewer sees it: the viewer steps through its pictures,
// lets the cursor follow the one shown, deletes that one the way the file manager deletes
// and has the panels read again after it wrote a file. The main window's side fills it
// in over the panels and the file commands; a viewer opened on a file alone has none.

#include "core/PanelRecord.h"

#include <QString>

#include <cstdint>

class ViewerPanel {
public:
    virtual ~ViewerPanel() = default;
    virtual const PanelState& panel() const = 0;
    // The entry under the cursor, and its caption.
    virtual std::int64_t cursorEntry() const = 0;
    virtual QString cursorCaption() const = 0;
    // The cursor goes to the first entry beginning with name.
    virtual void locate(const QString& name) = 0;
    // Both panels read again; the current folder becomes the active panel's.
    virtual void reread() = 0;
    // The file manager's delete of the chosen entries, with its questions; throws what it
    // throws.
    virtual void deleteChosen() = 0;
};
