#include "QuickPreview.h"

#include "PanelGrid.h"

#include "core/VnState.h"
#include "core/UiPort.h"

#include <QStringList>

bool IsQuickPreviewName(const QString& path)
{
    static const QStringList kTypes{".BMP", ".JPG", ".GIF", ".WMF", ".EMF", ".RLE", ".ICO", ".CUR"};
    return kTypes.contains(path.right(4).toUpper());
}

QuickPreview QuickPreviewFor(const VnState& st, QString& shownName, const QString& fullName,
                             bool buttonsOrShift)
{
    if (buttonsOrShift || !st.S.QuickPicturePreview)
        return QuickPreview::Keep;
    if (fullName.compare(shownName, Qt::CaseInsensitive) == 0)
        return QuickPreview::Keep;
    shownName = fullName;
    return IsQuickPreviewName(fullName) ? QuickPreview::Show : QuickPreview::Hide;
}

void ShowQuickPreview(VnState& st, const QString& path, QPoint pointer)
{
    switch (QuickPreviewFor(st, st.Tools.QuickPreviewName, path, false)) {
    case QuickPreview::Show:
        st.ui().showQuickPreview(path, pointer);
        break;
    case QuickPreview::Hide:
        st.ui().hideQuickPreview();
        break;
    case QuickPreview::Keep:
        break;
    }
}

void HideQuickPreview(VnState& st) { st.ui().hideQuickPreview(); }

void PreviewHoveredEntry(VnState& st, int p, std::int64_t s, bool buttonsOrShift, QPoint pointer)
{
    if (buttonsOrShift || s < 0)
        return;
    const QString caption = SlotCaption(st, p, s);
    if (caption.isEmpty())
        return;
    ShowQuickPreview(st, st.Panel[p].PanelPath + caption, pointer);
}
