#pragma once
// Lays out and draws the message window's text: each line centred, wrapped at word
// boundaries, and a word that alone is wider than the wrap width broken inside, so that
// a long path is never cut off.

#include <QFont>
#include <QSize>
#include <QString>

class QPainter;
class QRect;

struct MessageTextLayout {
    QString text;           // line breaks normalised to "\n"
    QSize size;             // the text's box; its width is the wrap width once wrapped
    bool wrapped = false;
};

// The text's box for a window that may be `limit` pixels wider than the text plus
// `margin`: unwrapped when text width + margin fits in `limit`, else wrapped at `limit`.
MessageTextLayout LayOutMessageText(const QString& text, const QFont& font, int limit,
                                    int margin);
void DrawMessageText(QPainter& painter, const QRect& box, const MessageTextLayout& layout,
                     const QFont& font);
