/*
 * Wraps a line edit and lets the control see each key press before the box does. The box's key
 * handler calls handleKey, which raises KeyDown, looks up a letter for the resulting codes and
 * types it through TypeText; without a letter the key goes on to the line edit. Text, selection,
 * colours and font are held by the inner box alone, and the properties read and write them there.
 * The public setters announce themselves through PropertyChanged, while ReadProperties works on
 * the box directly and does not.
 */
#include "ctlGermanText.h"

#include "KeyCodes.h"
#include "PropertyBag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

using namespace Qt::Literals::StringLiterals;

// The inner box hands each key to the control first.
class GermanLineEdit : public QLineEdit {
public:
    // The owner is also the Qt parent, which deletes this box.
    GermanLineEdit(ctlGermanText* owner) : QLineEdit(owner), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // A typed letter is the key's whole effect, as in the classic box, which
        // ignored these control keys: the line edit's own Ctrl+A (select all) or
        // Ctrl+U (delete the line) would clobber the letter just typed.
        if (owner_->handleKey(*event))
            event->accept();
        else
            QLineEdit::keyPressEvent(event);
    }

private:
    ctlGermanText* owner_;
};

namespace {

// The letter that a key code and an exact shift state type, or a null character.
QChar shortcutLetter(qint16 keyCode, qint16 shift)
{
    constexpr qint16 ctrl = KeyCodes::CtrlMask;
    constexpr qint16 ctrlShift = KeyCodes::CtrlMask | KeyCodes::ShiftMask;
    // The shift state must match exactly: Ctrl+Alt+A gives the mask 6, equals neither 2 nor 3, and
    // types nothing. The case labels work because letter keys arrive as upper-case ASCII codes.
    switch (keyCode) {
    case 'A': return shift == ctrl ? u'ä' : shift == ctrlShift ? u'Ä' : QChar();
    case 'O': return shift == ctrl ? u'ö' : shift == ctrlShift ? u'Ö' : QChar();
    case 'U': return shift == ctrl ? u'ü' : shift == ctrlShift ? u'Ü' : QChar();
    case 'B': return shift == ctrl ? u'ß' : QChar();
    default: return QChar();
    }
}

} // namespace

ctlGermanText::ctlGermanText(QWidget* parent) : QWidget(parent), txt_(new GermanLineEdit(this))
{
    setObjectName(u"ctlGermanText"_s);
    txt_->setObjectName(u"txt"_s);
    QFont font(u"Arial"_s);
    font.setPointSizeF(12);
    txt_->setFont(font);
    // Focus given to the control lands in the inner box, where the keys are handled.
    setFocusProxy(txt_);
    // Gives a starting size of 180 by 25.
    resize(2700 / 15, 375 / 15);
    // textChanged also fires for changes made by code, so Change follows SetText as well as
    // typing.
    connect(txt_, &QLineEdit::textChanged, this, &ctlGermanText::Change);
}

void ctlGermanText::resizeEvent(QResizeEvent*)
{
    // There is no layout, so the box is fitted to the control here on each resize.
    txt_->setGeometry(contentsRect());
}

bool ctlGermanText::handleKey(const QKeyEvent& event)
{
    // Both values are plain variables because KeyDown passes them by reference and the shortcut is
    // looked up afterwards. A directly connected host that sets the code to 0 stops the letter;
    // the line edit then still gets the original key.
    qint16 keyCode = KeyCodes::FromQtKey(event.key());
    qint16 shift = KeyCodes::ShiftState(event.modifiers());
    emit KeyDown(keyCode, shift);
    const QChar letter = shortcutLetter(keyCode, shift);
    if (letter.isNull())
        return false;
    TypeText(letter);
    return true;
}

QString ctlGermanText::Text() const { return txt_->text(); }

void ctlGermanText::SetText(const QString& value)
{
    txt_->setText(value);
    emit PropertyChanged(u"Text"_s);
}

int ctlGermanText::SelLength() const { return static_cast<int>(txt_->selectedText().size()); }

void ctlGermanText::SetSelLength(int value)
{
    // The start is read before the selection changes, because it depends on the current one. The
    // length is cut to the remaining text: with "machen", start 4 and value 10, it becomes 2.
    const int start = SelStart();
    const int length = qBound(0, value, static_cast<int>(txt_->text().size()) - start);
    txt_->setSelection(start, length);
    // With nothing to select, the caret is placed explicitly so that SelStart still reads the same
    // position.
    if (length == 0)
        txt_->setCursorPosition(start);
    emit PropertyChanged(u"SelLength"_s);
}

int ctlGermanText::SelStart() const
{
    // The caret may stand at either end of a selection, so the start is taken from the selection
    // itself; without one, selectionStart would be -1.
    return txt_->hasSelectedText() ? txt_->selectionStart() : txt_->cursorPosition();
}

void ctlGermanText::SetSelStart(int value)
{
    // Moving the start drops the selection. To select a range, set SelStart first and SelLength
    // second.
    txt_->deselect();
    txt_->setCursorPosition(qBound(0, value, static_cast<int>(txt_->text().size())));
    emit PropertyChanged(u"SelStart"_s);
}

QString ctlGermanText::SelText() const { return txt_->selectedText(); }

void ctlGermanText::SetSelText(const QString& value)
{
    replaceSelection(value);
    emit PropertyChanged(u"SelText"_s);
}

void ctlGermanText::replaceSelection(const QString& value)
{
    // insert replaces the selected text, so an empty value deletes the selection.
    if (!value.isEmpty() || txt_->hasSelectedText())  // nothing for nothing: no Change
        txt_->insert(value);
}

QColor ctlGermanText::ForeColor() const { return colour(QPalette::Text); }

void ctlGermanText::SetForeColor(const QColor& value)
{
    setColour(QPalette::Text, value);
    emit PropertyChanged(u"ForeColor"_s);
}

QColor ctlGermanText::BackColor() const { return colour(QPalette::Base); }

void ctlGermanText::SetBackColor(const QColor& value)
{
    setColour(QPalette::Base, value);
    emit PropertyChanged(u"BackColor"_s);
}

// The colours of the enabled box; a disabled box keeps the style's greyed look.
QColor ctlGermanText::colour(QPalette::ColorRole role) const
{
    return txt_->palette().color(QPalette::Active, role);
}

void ctlGermanText::setColour(QPalette::ColorRole role, const QColor& value)
{
    QPalette palette = txt_->palette();
    // Active and Inactive are set together so that the colour stays the same when the window loses
    // focus.
    palette.setColor(QPalette::Active, role, value);
    palette.setColor(QPalette::Inactive, role, value);
    txt_->setPalette(palette);
}

QFont ctlGermanText::Font() const { return txt_->font(); }

void ctlGermanText::SetFont(const QFont& value)
{
    txt_->setFont(value);
    emit PropertyChanged(u"Font"_s);
}

bool ctlGermanText::Enabled() const { return txt_->isEnabled(); }

void ctlGermanText::SetEnabled(bool value)
{
    // Only the inner box is switched; the control's own enabled flag is not touched.
    txt_->setEnabled(value);
    emit PropertyChanged(u"Enabled"_s);
}

void ctlGermanText::TypeText(const QString& t)
{
    // Going through the two setters tells the host about both SelText and SelLength. After the
    // insert the caret stands behind the new text, and the zero length keeps it there.
    SetSelText(t);
    SetSelLength(0);
}

QColor ctlGermanText::defaultForeColor() const
{
    // The application's palette is the yardstick, so only a colour that differs from it is stored.
    return QApplication::palette().color(QPalette::Active, QPalette::Text);
}

QColor ctlGermanText::defaultBackColor() const
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QFont ctlGermanText::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

// The defaults here must match those in WriteProperties, which leaves out a value equal to its
// default: a missing Enabled has to read as true.
void ctlGermanText::ReadProperties(const PropertyBag& bag)
{
    txt_->setText(bag.ReadProperty(u"Text"_s, QString()).toString());
    txt_->setSelection(0, bag.ReadProperty(u"SelLength"_s, 0).toInt());
    txt_->setCursorPosition(bag.ReadProperty(u"SelStart"_s, 0).toInt());
    replaceSelection(bag.ReadProperty(u"SelText"_s, QString()).toString());
    setColour(QPalette::Text, bag.ReadProperty(u"ForeColor"_s, defaultForeColor()).value<QColor>());
    txt_->setFont(bag.ReadProperty(u"Font"_s, ambientFont()).value<QFont>());
    txt_->setEnabled(bag.ReadProperty(u"Enabled"_s, true).toBool());
    setColour(QPalette::Base, bag.ReadProperty(u"BackColor"_s, defaultBackColor()).value<QColor>());
}

void ctlGermanText::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(u"Text"_s, Text(), QString());
    bag.WriteProperty(u"SelLength"_s, SelLength(), 0);
    bag.WriteProperty(u"SelStart"_s, SelStart(), 0);
    bag.WriteProperty(u"SelText"_s, SelText(), QString());
    // The colour and font defaults are worked out at each call. One that was left out therefore
    // follows the palette or parent font in force when the bag is read.
    bag.WriteProperty(u"ForeColor"_s, ForeColor(), defaultForeColor());
    bag.WriteProperty(u"Font"_s, Font(), ambientFont());
    bag.WriteProperty(u"Enabled"_s, Enabled(), true);
    bag.WriteProperty(u"BackColor"_s, BackColor(), defaultBackColor());
}
