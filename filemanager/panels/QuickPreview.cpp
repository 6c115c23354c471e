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

void ShowQuickPreview(VnState& st, const QString& path, QPoint pointer)
{
    if (st.S.QuickPicturePreview != QLatin1String("Yes"))
        return;
    if (path.compare(st.QuickPreviewName, Qt::CaseInsensitive) == 0)
        return;
    st.QuickPreviewName = path;
    if (!IsQuickPreviewName(path)) {
        st.ui().hideQuickPreview();
        return;
    }
    st.ui().showQuickPreview(path, pointer);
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
