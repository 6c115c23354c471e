/*
 * Turns pointer movement over a panel's slots into show and hide calls on the UI port. A hovered
 * slot is resolved to its caption, joined to the panel's path and compared with the caller's
 * shownName, which is overwritten on a change, so a pointer moving within one entry leads to a
 * single call.
 */
#include "QuickPreview.h"

#include "PanelGrid.h"

#include "core/PanelRecord.h"
#include "core/Settings.h"
#include "core/UiPort.h"

#include <QStringList>

bool IsQuickPreviewName(const QString& path)
{
    // The dot is part of the match: "a.jpg" gives ".JPG" and is taken, while "a.jpeg" gives "JPEG"
    // and is not.
    static const QStringList kTypes{".BMP", ".JPG", ".GIF", ".WMF", ".EMF", ".RLE", ".ICO", ".CUR"};
    return kTypes.contains(path.right(4).toUpper());
}

QuickPreview QuickPreviewFor(const Settings& s, QString& shownName, const QString& fullName,
                             bool buttonsOrShift)
{
    if (buttonsOrShift || !s.QuickPicturePreview)
        return QuickPreview::Keep;
    if (fullName.compare(shownName, Qt::CaseInsensitive) == 0)
        return QuickPreview::Keep;
    // Stored for names that are no picture too, so such an entry hides the preview once, not on
    // every move.
    shownName = fullName;
    return IsQuickPreviewName(fullName) ? QuickPreview::Show : QuickPreview::Hide;
}

void ShowQuickPreview(const Settings& s, QString& shownName, UiPort& ui, const QString& path,
                      QPoint pointer)
{
    switch (QuickPreviewFor(s, shownName, path, false)) {
    case QuickPreview::Show:
        ui.showQuickPreview(path, pointer);
        break;
    case QuickPreview::Hide:
        ui.hideQuickPreview();
        break;
    case QuickPreview::Keep:
        break;
    }
}

// Leaves shownName alone, so the entry just hidden stays hidden until another name has been
// hovered.
void HideQuickPreview(UiPort& ui) { ui.hideQuickPreview(); }

void PreviewHoveredEntry(const PanelsState& panels, const Settings& s, QString& shownName, UiPort& ui,
                         int p, std::int64_t slot, bool buttonsOrShift, QPoint pointer)
{
    if (buttonsOrShift || slot < 0)
        return;
    const QString caption = SlotCaption(panels, p, slot);
    if (caption.isEmpty())
        return;
    ShowQuickPreview(s, shownName, ui, panels.Panel[p].PanelPath + caption, pointer);
}
