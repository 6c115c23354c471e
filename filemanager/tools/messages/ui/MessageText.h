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

// Where message texts wrap: two thirds of the screen width.
int MessageWrapWidth(const QRect& screen);

// The text's box for a window that may be `limit` pixels wider than the text plus
// `margin`: unwrapped when text width + margin fits in `limit`, else wrapped at `limit`.
MessageTextLayout LayOutMessageText(const QString& text, const QFont& font, int limit,
                                    int margin);
// The text as laid out, one "\n" at the end of every line but the last, for a plain label.
QString MessageTextLines(const MessageTextLayout& layout, const QFont& font);
void DrawMessageText(QPainter& painter, const QRect& box, const MessageTextLayout& layout,
                     const QFont& font);
