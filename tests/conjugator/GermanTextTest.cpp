/*
 * Exercises the text box control that types German letters on Ctrl shortcuts and reports keys,
 * edits and property writes to its host. Key events go to the inner line edit returned by Box(),
 * and the results are read back through the control's own properties. A KeyDown signal reaches the
 * host before the letter is typed, and its arguments are references, so a slot can change or
 * cancel the key. The last tests write the properties to a PropertyBag and read them back.
 */
#include "GermanTextTest.h"

#include "ui/ctlGermanText.h"
#include "ui/PropertyBag.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Presses and releases one key, and no modifier keys, as a keyboard does: a letter
// with Ctrl held carries a control character as its text, which no text box inserts.
void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QString text;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const int offset = key - Qt::Key_A;
        // Ctrl is tested first, so Ctrl+Shift+U carries the control character 21 (offset 20 plus
        // 1) and not "U". Keys outside A to Z, such as F5, keep an empty text.
        text = (modifiers & Qt::ControlModifier) ? QChar(1 + offset)
               : (modifiers & Qt::ShiftModifier) ? QChar(u'A' + offset)
                                                 : QChar(u'a' + offset);
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and its effect is visible on return.
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

} // namespace

void GermanTextTest::shortcutsTypeGermanLetters_data()
{
    // The column names must match the QFETCH names in the test. The key travels as an int and is
    // cast back there.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typed");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << u"ä"_s;
    QTest::newRow("Ctrl+Shift+A") << int(Qt::Key_A) << ctrlShift << u"Ä"_s;
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ctrl << u"ö"_s;
    QTest::newRow("Ctrl+Shift+O") << int(Qt::Key_O) << ctrlShift << u"Ö"_s;
    QTest::newRow("Ctrl+U") << int(Qt::Key_U) << ctrl << u"ü"_s;
    QTest::newRow("Ctrl+Shift+U") << int(Qt::Key_U) << ctrlShift << u"Ü"_s;
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << ctrl << u"ß"_s;
    // An empty expectation means the combination types nothing: there is no capital ß here, Alt
    // switches the shortcuts off, and E has none. QString compares a null and an empty string as
    // equal.
    QTest::newRow("Ctrl+Shift+B") << int(Qt::Key_B) << ctrlShift << QString();
    QTest::newRow("Ctrl+Alt+A") << int(Qt::Key_A) << (ctrl | Qt::AltModifier) << QString();
    QTest::newRow("Ctrl+Alt+Shift+U") << int(Qt::Key_U) << (ctrlShift | Qt::AltModifier) << QString();
    QTest::newRow("Ctrl+E") << int(Qt::Key_E) << ctrl << QString();
}

void GermanTextTest::shortcutsTypeGermanLetters()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, typed);
    ctlGermanText box;
    // Uses press and not QTest::keyClick, which would send the modifier keys' own events as well.
    press(box.Box(), Qt::Key(key), modifiers);
    QCOMPARE(box.Text(), typed);
}

void GermanTextTest::ordinaryKeysTypeAsUsual()
{
    ctlGermanText box;
    QTest::keyClicks(box.Box(), u"Kaufen"_s);
    QCOMPARE(box.Text(), u"Kaufen"_s);
    QTest::keyClick(box.Box(), Qt::Key_Backspace);
    QCOMPARE(box.Text(), u"Kaufe"_s);
}

void GermanTextTest::shortcutReplacesTheSelection()
{
    ctlGermanText box;
    box.SetText(u"abc"_s);
    box.SetSelStart(0);
    box.SetSelLength(3);
    QCOMPARE(box.SelText(), u"abc"_s);
    QTest::keyClick(box.Box(), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(box.Text(), u"ü"_s);
    // The three selected letters give way to one, and the caret ends behind it with nothing
    // selected.
    QCOMPARE(box.SelStart(), 1);
    QCOMPARE(box.SelLength(), 0);
}

void GermanTextTest::shortcutTypesAtTheCaret()
{
    ctlGermanText box;
    QTest::keyClicks(box.Box(), u"kssen"_s);
    // Caret between "k" and "s"; the typed ü goes in there and moves the caret from 1 to 2.
    box.SetSelStart(1);
    QTest::keyClick(box.Box(), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(box.Text(), u"küssen"_s);
    QCOMPARE(box.SelStart(), 2);
    QTest::keyClick(box.Box(), Qt::Key_End);
    QTest::keyClick(box.Box(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(box.Text(), u"küssenß"_s);
}

void GermanTextTest::letterIsTheShortcutsWholeEffect()
{
    // The box's own Ctrl+A (select all) must not follow the typed ä.
    ctlGermanText box;
    QTest::keyClicks(box.Box(), u"st"_s);
    press(box.Box(), Qt::Key_A, Qt::ControlModifier);
    // If select all had run after the ä, these keys would replace "stä" and leave just "rke".
    QTest::keyClicks(box.Box(), u"rke"_s);
    QCOMPARE(box.Text(), u"stärke"_s);
}

void GermanTextTest::shortcutRaisesChange()
{
    ctlGermanText box;
    QSignalSpy change(&box, &ctlGermanText::Change);
    QTest::keyClick(box.Box(), Qt::Key_O, Qt::ControlModifier);
    // Pressing Ctrl itself changes no text, so the whole shortcut counts as one change, like the
    // plain letter that follows.
    QCOMPARE(change.count(), 1);
    QTest::keyClick(box.Box(), Qt::Key_X);
    QCOMPARE(change.count(), 2);
}

void GermanTextTest::modifierKeysRaiseKeyDown()
{
    ctlGermanText box;
    QList<QPair<int, int>> seen;
    // The slot takes the key code and shift state by reference, as the signal offers them; this
    // one only records them.
    connect(&box, &ctlGermanText::KeyDown, &box,
            [&](qint16& keyCode, qint16& shift) { seen.append({keyCode, shift}); });
    // A modifier's own press arrives with the state from before it.
    press(box.Box(), Qt::Key_Control, Qt::NoModifier);
    press(box.Box(), Qt::Key_Shift, Qt::ControlModifier);
    press(box.Box(), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    // In the shift state 1 is Shift and 2 is Ctrl. The reported state already includes the key
    // being pressed: Ctrl alone gives 2 although its event carried no modifier, and Shift with
    // Ctrl held gives 2 + 1 = 3.
    QCOMPARE(seen, (QList<QPair<int, int>>{{17, 2}, {16, 3}, {116, 3}}));
    QCOMPARE(box.Text(), QString());
}

void GermanTextTest::keyDownReachesTheHostFirst()
{
    ctlGermanText box;
    QList<QPair<int, int>> seen;
    // A marker that differs from any expected text, so a slot that is not called shows up in the
    // comparison.
    QString textAtKeyDown = u"unset"_s;
    connect(&box, &ctlGermanText::KeyDown, &box, [&](qint16& keyCode, qint16& shift) {
        if (keyCode >= 16 && keyCode <= 18)
            return;  // the presses of Shift, Ctrl and Alt themselves
        seen.append({keyCode, shift});
        // Overwritten at each key that gets past the filter, so it ends as the text seen at the
        // KeyDown of Alt+Q.
        textAtKeyDown = box.Text();
    });
    QTest::keyClick(box.Box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box.Box(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(box.Box(), Qt::Key_Return);
    QTest::keyClick(box.Box(), Qt::Key_Q, Qt::AltModifier);
    // Letters are reported by their capital's code even without Shift (A is 65), Return as 13, and
    // Alt adds 4 to the shift state.
    QCOMPARE(seen, (QList<QPair<int, int>>{{65, 2}, {85, 3}, {13, 0}, {81, 4}}));
    QCOMPARE(textAtKeyDown, u"äÜ"_s);  // the last letter came after its KeyDown
}

void GermanTextTest::hostMayChangeTheKeyCode()
{
    ctlGermanText box;
    connect(&box, &ctlGermanText::KeyDown, &box, [](qint16& keyCode, qint16&) {
        // Ctrl+E types nothing by itself, so an ä in the box proves that the control acts on the
        // code the slot left behind.
        if (keyCode == 'E')
            keyCode = 'A';
    });
    QTest::keyClick(box.Box(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(box.Text(), u"ä"_s);
}

void GermanTextTest::hostMayCancelTheLetter()
{
    ctlGermanText box;
    // A key code of 0 tells the control to drop the key, and so no ü appears.
    connect(&box, &ctlGermanText::KeyDown, &box, [](qint16& keyCode, qint16&) { keyCode = 0; });
    QTest::keyClick(box.Box(), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(box.Text(), QString());
}

void GermanTextTest::typeText()
{
    ctlGermanText box;
    box.SetText(u"hren"_s);
    box.SetSelStart(1);
    // Goes in at the caret like a typed letter: "h" + "ö" + "ren", with the caret moving from 1 to
    // 2.
    box.TypeText(u"ö"_s);
    QCOMPARE(box.Text(), u"hören"_s);
    QCOMPARE(box.SelStart(), 2);
    QCOMPARE(box.SelLength(), 0);
}

void GermanTextTest::selectionProperties()
{
    ctlGermanText box;
    QVERIFY(!box.MultiLine());
    box.SetText(u"arbeiten"_s);
    box.SetSelStart(2);
    box.SetSelLength(4);
    QCOMPARE(box.SelStart(), 2);
    QCOMPARE(box.SelLength(), 4);
    // Positions count from 0, so start 2 and length 4 in "arbeiten" cover "beit".
    QCOMPARE(box.SelText(), u"beit"_s);
    box.SetSelText(u"XY"_s);
    QCOMPARE(box.Text(), u"arXYen"_s);
    // The caret stands behind the replacement: start 2 plus the two letters of "XY".
    QCOMPARE(box.SelStart(), 4);
    QCOMPARE(box.SelLength(), 0);
    box.SetSelStart(1);  // moving the caret drops the selection
    QCOMPARE(box.SelLength(), 0);
    // A length past the end is cut to what is left, here the five letters after the first.
    box.SetSelLength(100);
    QCOMPARE(box.SelText(), u"rXYen"_s);
}

void GermanTextTest::propertyWritesTellTheHost()
{
    ctlGermanText box;
    // Attached before the writes, so the names gathered below show one notice per write, in the
    // order written.
    QSignalSpy changed(&box, &ctlGermanText::PropertyChanged);
    box.SetText(u"a"_s);
    box.SetForeColor(Qt::red);
    box.SetBackColor(Qt::yellow);
    box.SetEnabled(false);
    QFont font(u"Arial"_s);
    font.setPointSize(20);
    box.SetFont(font);
    QStringList names;
    for (const QList<QVariant>& call : changed)
        names.append(call.at(0).toString());
    QCOMPARE(names, (QStringList{u"Text"_s, u"ForeColor"_s, u"BackColor"_s, u"Enabled"_s, u"Font"_s}));
    QCOMPARE(box.Box()->text(), u"a"_s);
    QCOMPARE(box.ForeColor(), QColor(Qt::red));
    QCOMPARE(box.BackColor(), QColor(Qt::yellow));
    // The colour group is named because the box is disabled by now, and an unqualified query would
    // read the colours of the disabled state.
    QCOMPARE(box.Box()->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::yellow));
    QVERIFY(!box.Box()->isEnabled());
    QCOMPARE(box.Box()->font().pointSize(), 20);
}

void GermanTextTest::boxFillsTheControl()
{
    ctlGermanText box;
    QCOMPARE(box.size(), QSize(180, 25));
    box.show();
    // Qt holds back resize events for a hidden widget, so the inner box has its final geometry
    // only once the window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.Box()->geometry(), QRect(0, 0, 180, 25));
    box.resize(300, 40);
    QCOMPARE(box.Box()->geometry(), QRect(0, 0, 300, 40));
    // family() returns the requested name, so this holds on a desktop without Arial.
    QCOMPARE(box.Font().family(), u"Arial"_s);
    QCOMPARE(box.Font().pointSizeF(), 12.0);
}

void GermanTextTest::defaultsAreNotStored()
{
    QWidget host;
    // The host owns the box and deletes it when it leaves scope.
    auto* box = new ctlGermanText(&host);
    // The stored default for the font is the host's font, not the control's own Arial 12, so the
    // two must be made equal for the bag to stay empty.
    box->SetFont(host.font());
    PropertyBag bag;
    box->WriteProperties(bag);
    QCOMPARE(bag.Names(), QStringList());
}

void GermanTextTest::changedPropertiesAreStoredInOrder()
{
    QWidget host;
    auto* box = new ctlGermanText(&host);  // its Arial 12 differs from the host's font
    box->SetBackColor(Qt::cyan);
    box->SetEnabled(false);
    box->SetText(u"lernen"_s);
    box->SetSelStart(2);
    PropertyBag bag;
    box->WriteProperties(bag);
    // The order comes from WriteProperties, not from the order of the setters above. Font is
    // listed although it was not set here, since it differs from the host's.
    QCOMPARE(bag.Names(), (QStringList{u"Text"_s, u"SelStart"_s, u"Font"_s, u"Enabled"_s, u"BackColor"_s}));
    // The fallback 0 differs from the expected 2, so a missing entry would fail here.
    QCOMPARE(bag.ReadProperty(u"SelStart"_s, 0).toInt(), 2);
}

void GermanTextTest::storedPropertiesAreReadBack()
{
    PropertyBag bag;
    // The third argument is the default; a value that differs from it is stored.
    bag.WriteProperty(u"Text"_s, u"grüßen"_s, QString());
    bag.WriteProperty(u"SelStart"_s, 3, 0);
    bag.WriteProperty(u"ForeColor"_s, QColor(Qt::blue), QColor());
    bag.WriteProperty(u"Enabled"_s, false, true);
    QWidget host;
    auto* box = new ctlGermanText(&host);
    QSignalSpy change(box, &ctlGermanText::Change);
    box->ReadProperties(bag);
    QCOMPARE(box->Text(), u"grüßen"_s);
    // Setting a line edit's text puts the caret at its end, here 6, so 3 survives only if the
    // caret is restored after the text.
    QCOMPARE(box->SelStart(), 3);
    QCOMPARE(box->ForeColor(), QColor(Qt::blue));
    QVERIFY(!box->Enabled());
    QCOMPARE(box->Font(), host.font());  // not stored: the host's own font
    // Restoring the text raises the single Change; the caret, colour and enabled state raise none.
    QCOMPARE(change.count(), 1);
}
