/*
 * Walks through all the widgets below a window and compares the room each one needs with the room
 * its parent and its style leave for it. Problems is the entry point: it asks Inner for the area a
 * child may cover, measures text through Plain and TextWidth, and returns the findings as text
 * built with NameOf. Group boxes are measured through GroupBoxOption twice, once for their inner
 * area and once for their caption. Nothing is changed or kept between calls; sizes are taken as
 * they are at that moment, so the window needs its final layout and fonts before the call.
 */
#pragma once
// Finds text a window cuts off: a label, button or frame caption narrower than its text
// in its own font, a control reaching over its frame's border or out of its window, a
// window wider than the screen. Each finding is one line naming the widget; none means
// every text is shown whole. Header-only, for the window tests of every program.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QWidget>

namespace textfit {

// A widget without an object name is reported by its class, so the finding still says what to look
// for.
inline QString NameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// Rebuilds the style option a group box paints itself with, because QGroupBox keeps its own
// initStyleOption protected. The style then computes the same rectangles here as it does when
// painting.
inline QStyleOptionGroupBox GroupBoxOption(const QGroupBox* box)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = Qt::Alignment(box->alignment());
    opt.subControls = QStyle::SC_GroupBoxFrame;
    // The label part is requested only with a title, since a style may move the frame down to make
    // room for a caption.
    if (!box->title().isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    if (box->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    return opt;
}

// The part of a widget its children may cover: inside a frame, within its border.
inline QRect Inner(const QWidget* parent)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(parent)) {
        const QStyleOptionGroupBox opt = GroupBoxOption(box);
        const QRect frame =
            box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, box);
        const int border = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
        // Left, right and bottom give way by the border, the top does not. With a border of 2, a
        // frame at (0,8) of 200x100 leaves (2,8) of 196x98.
        return frame.adjusted(border, 0, -border, -border);
    }
    return parent->contentsRect();
}

inline QString Plain(QString text)
{
    // A mnemonic's ampersand takes no room; a doubled one shows one.
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    // The order matters: doubled ampersands are parked as a control character first, so removing
    // the single ones cannot touch them. "A&&B &C" becomes "A&B C".
    text.remove(u'&');
    text.replace(QChar(0x1), u'&');
    return text;
}

// Width of the longest line, 0 for empty text. Lines are measured one by one because a line break
// does not add to the width.
inline int TextWidth(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

inline QStringList Problems(const QWidget& top)
{
    QStringList found;
    const QList<QWidget*> all = top.findChildren<QWidget*>();
    for (QWidget* w : all) {
        // isVisibleTo also holds while the window itself is not shown yet, so hidden pages are
        // skipped but an unshown window can be checked. Child windows are left out because their
        // position is not relative to the parent.
        if (!w->isVisibleTo(&top) || w->isWindow())
            continue;
        const QWidget* parent = w->parentWidget();
        const QRect room = Inner(parent);
        // Both rectangles are in the parent's coordinates. This check covers every kind of widget;
        // the continues further down skip only the text checks.
        if (!room.contains(w->geometry()))
            found << QStringLiteral("%1 at (%2,%3 %4x%5) leaves %6's inside (%7,%8 %9x%10)")
                         .arg(NameOf(w))
                         .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                         .arg(NameOf(parent))
                         .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height());

        const QFontMetrics fm(w->font());
        auto tooNarrow = [&](const QString& text, int need, int have) {
            if (need > have)
                found << QStringLiteral("%1 \"%2\" needs %3 px, shows %4")
                             .arg(NameOf(w), text).arg(need).arg(have);
        };
        if (const auto* label = qobject_cast<QLabel*>(w)) {
            // A wrapped label has no fixed text width, and in rich text the tags would be measured
            // as if they were shown.
            if (label->text().isEmpty() || label->wordWrap()
                || (label->textFormat() != Qt::PlainText && Qt::mightBeRichText(label->text())))
                continue;
            const QString text =
                label->textFormat() == Qt::PlainText ? label->text() : Plain(label->text());
            const QRect inside = label->contentsRect();
            // The label's margin lies inside contentsRect and is taken off on both sides: 100 px
            // with a margin of 4 leave 92 for text.
            tooNarrow(text, TextWidth(fm, text), inside.width() - 2 * std::max(label->margin(), 0));
            const int lines = int(text.count(u'\n')) + 1;
            if (lines * fm.height() > inside.height())
                found << QStringLiteral("%1 \"%2\" needs %3 px of height, shows %4")
                             .arg(NameOf(w), text).arg(lines * fm.height()).arg(inside.height());
        } else if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            QStyleOptionButton opt;
            opt.initFrom(button);
            opt.text = button->text();
            // The style decides how much of a button is left for its text; for radio buttons and
            // check boxes the indicator is already taken off. Other button classes have no
            // matching element here and are skipped.
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            if (qobject_cast<const QRadioButton*>(button))
                contents = QStyle::SE_RadioButtonContents;
            else if (qobject_cast<const QCheckBox*>(button))
                contents = QStyle::SE_CheckBoxContents;
            else if (!qobject_cast<const QPushButton*>(button))
                continue;
            const QRect inside = button->style()->subElementRect(contents, &opt, button);
            tooNarrow(Plain(button->text()), TextWidth(fm, Plain(button->text())), inside.width());
        } else if (const auto* box = qobject_cast<QGroupBox*>(w)) {
            if (box->title().isEmpty())
                continue;
            const QStyleOptionGroupBox opt = GroupBoxOption(box);
            const QRect caption =
                box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
            // right() is the last pixel inside the rectangle. In a box 200 px wide a caption
            // ending at 199 fits, one ending at 200 is reported.
            if (caption.right() >= box->width() || caption.left() < 0)
                found << QStringLiteral("%1 caption \"%2\" runs over the frame's width")
                             .arg(NameOf(w), box->title());
        }
    }
    // The available area leaves out panels and docks. Only the width is compared.
    if (const QScreen* screen = top.screen()) {
        const int wide = screen->availableGeometry().width();
        if (top.width() > wide)
            found << QStringLiteral("%1 is %2 px wide, the screen %3")
                         .arg(NameOf(&top)).arg(top.width()).arg(wide);
    }
    return found;
}

} // namespace textfit
