#pragma once
// What the picture viewer decides without a window: the names it proposes and accepts,
// the resize answer, its placement and opening animation, scrolling, and stepping through
// the pictures of the active panel.

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct PanelState;

// The Make entry's caption ("Make photo.bmp" for photo.JPG); empty (hidden) for a BMP.
QString MakeEntryCaption(const QString& path);
// The Size entry's caption ("Size: 640x480").
QString SizeEntryCaption(QSize size);
// The save-as-bitmap answer with ".bmp" appended unless it ends so (any case).
QString BitmapAnswerName(const QString& answer);
// The resize dialog's proposed target, and a typed target made a BMP name.
QString ResizeDefaultTarget(const QString& path);
QString ResizeTargetName(const QString& answer);
// The resize answer "NNNxMMM": nullopt when a value is out of 1..3600 (ignored silently);
// throws std::invalid_argument without a lower-case "x".
std::optional<QSize> ParseResizeAnswer(const QString& answer);

// The window's rectangles while it grows from the screen centre, in order.
std::vector<QRect> OpeningFrames(QSize screen, QSize picture);
// The window after opening: at (left, top) with the picture's size plus the frame, limited
// to the screen; the left and top edges stay where the opening put them.
QRect OpenedGeometry(QPoint topLeft, QSize picture, QSize screen);
// After next, previous, delete: the same size rule, centred on the screen.
QRect CentredGeometry(QSize picture, QSize screen);
inline constexpr int kViewerFrame = 6;

// Scrolling the surface offset (0 or negative) by n pixels.
int ScrollTowardStart(int offset, int n);
int ScrollTowardEnd(int offset, int size, int client, int n);
// Dragging: the new offset for a pointer displacement delta.
int DragOffset(int offset, int delta, int size, int client);

// The entry of the next (forward) or previous picture of a panel counted from its cursor
// entry, wrapping; -1 when no other picture is there.
std::int64_t StepPicture(const PanelState& panel, std::int64_t cursorEntry, bool forward);
