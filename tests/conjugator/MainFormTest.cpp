/*
 * Drives the verb window as a user would, with keys and clicks sent to its child widgets, and
 * compares the label texts with known conjugations. Widgets are looked up by object name, where
 * control arrays are spelled "name(index)". The tests cover the fixed layout, conjugation at each
 * keystroke, the choice between haben and sein, the Enter and Esc keys, and how the window widens
 * for long verbs. Tests that depend on real geometry, focus or visibility show the window and wait
 * for it first.
 */
#include "MainFormTest.h"

#include "ui/ctlGermanText.h"
#include "ui/frmMain.h"

#include "../shared/TextFit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QLabel* label(const frmMain& w, const QString& name)
{
    auto* l = w.findChild<QLabel*>(name);
    // Stops the whole run with the missing name, so callers may use the result without a null
    // check.
    if (!l)
        qFatal("no label %s", qPrintable(name));
    return l;
}

// Reads the labels array(0) to array(count - 1) in order, so that a whole tense compares with one
// list.
QStringList texts(const frmMain& w, const QString& array, int count)
{
    QStringList result;
    for (int i = 0; i < count; ++i)
        result.append(label(w, u"%1(%2)"_s.arg(array).arg(i))->text());
    return result;
}

QLineEdit* verbBox(const frmMain& w)
{
    // Keys must go to the inner line edit, not to the control around it. The lookup is unchecked,
    // so the control must exist under this name.
    return w.findChild<ctlGermanText*>(u"txtInfinitiv"_s)->Box();
}

// Index 0 is haben and index 1 is sein.
QRadioButton* option(const frmMain& w, int index)
{
    return w.findChild<QRadioButton*>(u"optSein(%1)"_s.arg(index));
}

const QStringList machenPresent = {u"ich mache"_s, u"du machst"_s, u"er macht"_s, u"wir machen"_s, u"ihr macht"_s};
const QStringList machenImperative = {u"mache!"_s, u"machen Sie!"_s, u"macht!"_s};
const QStringList machenPast = {u"ich machte"_s, u"du machtest"_s, u"er machte"_s, u"wir machten"_s,
                                u"ihr machtet"_s};
const QStringList machenPerfectHaben = {u"ich habe gemacht"_s, u"du hast gemacht"_s, u"er hat gemacht"_s,
                                        u"wir haben gemacht"_s, u"ihr habt gemacht"_s};
const QStringList machenPerfectSein = {u"ich bin gemacht"_s, u"du bist gemacht"_s, u"er ist gemacht"_s,
                                       u"wir sind gemacht"_s, u"ihr seid gemacht"_s};

} // namespace

void MainFormTest::windowLooks()
{
    frmMain w;
    QCOMPARE(w.windowTitle(), u"Спряжение глаголов"_s);
    QCOMPARE(w.size(), QSize(665, 265));
    // Equal minimum and maximum sizes are what make the window's border fixed.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(w.font().family(), u"Arial"_s);
    QCOMPARE(w.font().pointSizeF(), 11.25);
    for (const char* name : {"fraPrasens", "fraImperativ", "fraImperfekt", "fraPerfekt"}) {
        const auto* frame = w.findChild<QGroupBox*>(QString::fromLatin1(name));
        // Bold blue is meant for the frame titles alone; labelsTakeTheWindowFont and the last
        // check here make sure the labels inside do not take it over.
        QVERIFY(frame->font().bold());
        QCOMPARE(frame->font().pointSizeF(), 9.75);
        QCOMPARE(frame->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
    QCOMPARE(w.findChild<QGroupBox*>(u"fraPrasens"_s)->title(), u"Präsens"_s);
    QCOMPARE(w.findChild<QGroupBox*>(u"fraPerfekt"_s)->title(), u"Perfekt"_s);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(option(w, i)->font().family(), u"MS Sans Serif"_s);
        QCOMPARE(option(w, i)->font().pointSizeF(), 12.0);
        QVERIFY(!option(w, i)->font().bold());
        QCOMPARE(option(w, i)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
    QCOMPARE(option(w, 0)->text(), u"haben"_s);
    QCOMPARE(option(w, 1)->text(), u"sein"_s);
    QVERIFY(option(w, 0)->isChecked());
    const auto* button = w.findChild<QPushButton*>(u"cmdConjugate"_s);
    QCOMPARE(button->text(), u"Спрячь!"_s);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Checked after the window is shown, because a child of a hidden window counts as invisible in
    // any case.
    QVERIFY(!button->isVisible());
    QCOMPARE(label(w, u"lblVerb"_s)->text(), u"Глагол"_s);
    QVERIFY(label(w, u"lblPrasens(0)"_s)->palette().color(QPalette::WindowText) != QColor(0, 0, 255));
}

void MainFormTest::controlsSitWhereDesigned()
{
    frmMain w;
    QCOMPARE(w.findChild<ctlGermanText*>(u"txtInfinitiv"_s)->geometry(), QRect(72, 16, 177, 25));
    QCOMPARE(w.findChild<QGroupBox*>(u"fraPrasens"_s)->geometry(), QRect(8, 56, 145, 145));
    QCOMPARE(w.findChild<QGroupBox*>(u"fraImperativ"_s)->geometry(), QRect(168, 56, 145, 145));
    QCOMPARE(w.findChild<QGroupBox*>(u"fraImperfekt"_s)->geometry(), QRect(328, 56, 145, 145));
    QCOMPARE(w.findChild<QGroupBox*>(u"fraPerfekt"_s)->geometry(), QRect(488, 56, 169, 201));
    // Designed 49 x 17; a wider desktop font makes it larger, never smaller.
    const QLabel* verbCaption = label(w, u"lblVerb"_s);
    QCOMPARE(verbCaption->pos(), QPoint(8, 20));
    // expandedTo takes the larger value for width and height separately, so a hint of 60 x 15
    // would give 60 x 17.
    QCOMPARE(verbCaption->size(), QSize(49, 17).expandedTo(verbCaption->sizeHint()));
    // Label positions are relative to their frame. Rows are 24 pixels apart starting at 24, so row
    // 4 sits at 120; the three imperatives use every second row.
    QCOMPARE(label(w, u"lblPrasens(4)"_s)->pos(), QPoint(8, 120));
    QCOMPARE(label(w, u"lblImperativ(0)"_s)->pos(), QPoint(8, 48));
    QCOMPARE(label(w, u"lblImperativ(1)"_s)->pos(), QPoint(8, 96));
    QCOMPARE(label(w, u"lblPerfekt(2)"_s)->pos(), QPoint(8, 72));
    QCOMPARE(option(w, 0)->geometry(), QRect(8, 152, 81, 17));
    QCOMPARE(option(w, 1)->geometry(), QRect(8, 176, 81, 17));
    // Two one-pixel lines directly under each other, dark above light, form an engraved divider
    // above the option buttons.
    QCOMPARE(w.findChild<QWidget*>(u"linShadow"_s)->geometry(), QRect(8, 144, 152, 1));
    QCOMPARE(w.findChild<QWidget*>(u"linHighlight"_s)->geometry(), QRect(8, 145, 152, 1));
}

void MainFormTest::labelsTakeTheWindowFont()
{
    frmMain w;
    const QList<QLabel*> labels = w.findChildren<QLabel*>();
    // Five present, three imperative, five past and five perfect labels, plus the caption of the
    // verb box.
    QCOMPARE(labels.size(), 19);
    for (const QLabel* l : labels) {
        QCOMPARE(l->font().family(), u"Arial"_s);
        QCOMPARE(l->font().pointSizeF(), 11.25);
        QVERIFY(!l->font().bold());
    }
}

void MainFormTest::designTextsBeforeTyping()
{
    frmMain w;
    const QStringList persons = {u"ich"_s, u"du"_s, u"er"_s, u"wir"_s, u"ihr"_s};
    QCOMPARE(texts(w, u"lblPrasens"_s, 5), persons);
    // These placeholders are pronouns; after typing, the middle label shows the polite form
    // instead.
    QCOMPARE(texts(w, u"lblImperativ"_s, 3), (QStringList{u"du"_s, u"wir"_s, u"ihr"_s}));
    QCOMPARE(texts(w, u"lblImperfekt"_s, 5), persons);
    QCOMPARE(texts(w, u"lblPerfekt"_s, 5), (QStringList{u"ich habe"_s, u"du hast"_s, u"er hat"_s,
                                                         u"wir haben"_s, u"ihr habt"_s}));
}

void MainFormTest::typingConjugatesAtEveryKeystroke()
{
    frmMain w;
    QTest::keyClicks(verbBox(w), u"machen"_s);
    QCOMPARE(texts(w, u"lblPrasens"_s, 5), machenPresent);
    QCOMPARE(texts(w, u"lblImperativ"_s, 3), machenImperative);
    QCOMPARE(texts(w, u"lblImperfekt"_s, 5), machenPast);
    QCOMPARE(texts(w, u"lblPerfekt"_s, 5), machenPerfectHaben);
    // Labels size themselves to their texts.
    const QLabel* longest = label(w, u"lblPerfekt(3)"_s);
    // Measured on one of the longest texts, "wir haben gemacht".
    QCOMPARE(longest->size(), longest->sizeHint());
}

void MainFormTest::textThatIsNotYetAVerb()
{
    frmMain w;
    QTest::keyClicks(verbBox(w), u"mach"_s);
    // The trailing spaces differ from the design texts, which shows that the conjugation ran and
    // found no verb.
    QCOMPARE(texts(w, u"lblPrasens"_s, 5), (QStringList{u"ich "_s, u"du "_s, u"er "_s, u"wir "_s, u"ihr "_s}));
    // QStringList(3) is a list of three empty strings, not an empty list.
    QCOMPARE(texts(w, u"lblImperativ"_s, 3), QStringList(3));
    QCOMPARE(texts(w, u"lblImperfekt"_s, 5), QStringList(5));
    QCOMPARE(texts(w, u"lblPerfekt"_s, 5), QStringList(5));
    // Completes "machen", which fills the perfect, and then breaks it again, so that old text
    // would be noticed.
    QTest::keyClicks(verbBox(w), u"en"_s);
    QTest::keyClick(verbBox(w), Qt::Key_Backspace);
    QCOMPARE(texts(w, u"lblPerfekt"_s, 5), QStringList(5));  // "mache" is no verb: nothing carries over
}

void MainFormTest::seinChangesOnlyThePerfect()
{
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClicks(verbBox(w), u"machen"_s);
    // Changing the option conjugates at once, without another key in the verb box.
    QTest::mouseClick(option(w, 1), Qt::LeftButton);
    QVERIFY(option(w, 1)->isChecked());
    QCOMPARE(texts(w, u"lblPerfekt"_s, 5), machenPerfectSein);
    QCOMPARE(texts(w, u"lblPrasens"_s, 5), machenPresent);
    QCOMPARE(texts(w, u"lblImperativ"_s, 3), machenImperative);
    QCOMPARE(texts(w, u"lblImperfekt"_s, 5), machenPast);
    // Removing and retyping the last letter forces a fresh conjugation, which must still read the
    // chosen option.
    QTest::keyClick(verbBox(w), Qt::Key_Backspace);
    QTest::keyClick(verbBox(w), Qt::Key_N);  // still sein while typing
    QCOMPARE(texts(w, u"lblPerfekt"_s, 5), machenPerfectSein);
    QTest::mouseClick(option(w, 0), Qt::LeftButton);
    QCOMPARE(texts(w, u"lblPerfekt"_s, 5), machenPerfectHaben);
}

void MainFormTest::germanShortcutsInTheVerbBox()
{
    frmMain w;
    QTest::keyClick(verbBox(w), Qt::Key_K);
    QTest::keyClick(verbBox(w), Qt::Key_U, Qt::ControlModifier);
    QTest::keyClicks(verbBox(w), u"ssen"_s);
    QCOMPARE(verbBox(w)->text(), u"küssen"_s);
    // The ss of the stem becomes ß before the t of the present endings, while the imperative below
    // keeps ss.
    QCOMPARE(texts(w, u"lblPrasens"_s, 5), (QStringList{u"ich küsse"_s, u"du küßt"_s, u"er küßt"_s,
                                                         u"wir küssen"_s, u"ihr küßt"_s}));
    QCOMPARE(label(w, u"lblImperativ(2)"_s)->text(), u"küsst!"_s);
}

void MainFormTest::enterConjugates()
{
    frmMain w;
    auto* box = w.findChild<ctlGermanText*>(u"txtInfinitiv"_s);
    {
        // With the box's signals blocked the window does not hear about the new text, so the
        // labels keep their design texts. The inner braces end the blocking before the key is
        // sent.
        const QSignalBlocker quiet(box);
        box->SetText(u"machen"_s);
    }
    QCOMPARE(label(w, u"lblPrasens(0)"_s)->text(), u"ich"_s);
    QTest::keyClick(verbBox(w), Qt::Key_Return);
    QCOMPARE(texts(w, u"lblPrasens"_s, 5), machenPresent);
    QCOMPARE(texts(w, u"lblPerfekt"_s, 5), machenPerfectHaben);
}

void MainFormTest::hiddenButtonConjugates()
{
    frmMain w;
    auto* box = w.findChild<ctlGermanText*>(u"txtInfinitiv"_s);
    {
        const QSignalBlocker quiet(box);
        box->SetText(u"machen"_s);
    }
    // click() works on a hidden button as long as it is enabled, so the handler runs without a
    // mouse.
    w.findChild<QPushButton*>(u"cmdConjugate"_s)->click();
    QCOMPARE(texts(w, u"lblImperfekt"_s, 5), machenPast);
}

void MainFormTest::escapeClosesTheWindow()
{
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClicks(verbBox(w), u"ma"_s);
    // Shows that ordinary typing leaves the window open, so the check after Esc can only be due to
    // Esc.
    QVERIFY(w.isVisible());
    QTest::keyClick(verbBox(w), Qt::Key_Escape);
    QVERIFY(!w.isVisible());

    frmMain other;  // Esc on an option button too: the window sees keys first
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTest::keyClick(option(other, 1), Qt::Key_Escape);
    QVERIFY(!other.isVisible());
}

void MainFormTest::selectVerb()
{
    frmMain w;
    w.show();
    // Waits for activation and not just exposure, because hasFocus is true only in the active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Moves the focus away first, so that SelectVerb has to bring it back. The keys below still
    // arrive, as they are sent straight to the box.
    option(w, 1)->setFocus();
    QTest::keyClicks(verbBox(w), u"lernen"_s);
    w.SelectVerb();
    QVERIFY(verbBox(w)->hasFocus());
    QCOMPARE(verbBox(w)->selectedText(), u"lernen"_s);
    // The whole verb is selected, so one typed letter replaces all of it.
    QTest::keyClick(verbBox(w), Qt::Key_T);
    QCOMPARE(verbBox(w)->text(), u"t"_s);
}

void MainFormTest::everyFormShownWhole_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<bool>("sein");
    // An empty verb leaves the labels at their design texts, which must fit as well.
    QTest::newRow("design texts") << QString() << false;
    QTest::newRow("verabschieden") << u"verabschieden"_s << false;
    QTest::newRow("verabschieden, sein") << u"verabschieden"_s << true;
    // Twenty of the widest letters: wider than the test screen at the window's font.
    QTest::newRow("20 wide letters") << QString(18, u'm') + u"en"_s << true;
    QTest::newRow("20 letters, -den") << QString(17, u'm') + u"den"_s << false;
    // Split at the first umlaut: "wegen" is sent as keys and the rest is inserted in one go.
    QTest::newRow("umlauts") << u"wegen"_s + u"überwältigen"_s << true;
}

// No form is cut off by the window or covers its frame's border, whatever the desktop's
// font; the window stays on the screen.
void MainFormTest::everyFormShownWhole()
{
    QFETCH(QString, verb);
    QFETCH(bool, sein);
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Chosen before typing, so that the window is already laid out for sein when the long forms
    // arrive.
    if (sein)
        QTest::mouseClick(option(w, 1), Qt::LeftButton);
    // Key clicks carry Latin letters only; the rest arrives as typed text.
    const qsizetype latin = std::find_if(verb.begin(), verb.end(), [](QChar c) { return c.unicode() > 127; })
                            - verb.begin();
    QTest::keyClicks(verbBox(w), verb.left(latin));
    verbBox(w)->insert(verb.mid(latin));
    // Lets pending layout and resize events run before anything is measured.
    QCoreApplication::processEvents();
    if (!verb.isEmpty())
        QVERIFY(!label(w, u"lblPerfekt(4)"_s)->text().isEmpty());
    // Each entry describes one text that does not fit; they are joined by line breaks into the
    // failure message.
    const QStringList problems = textfit::Problems(w);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    const QRect screen = w.screen()->availableGeometry();
    // The message gives position and size, to show which side left the screen.
    QVERIFY2(screen.contains(w.geometry()), qPrintable(u"%1,%2 %3x%4"_s.arg(w.x()).arg(w.y())
                                                           .arg(w.width()).arg(w.height())));
    QCOMPARE(w.minimumSize(), w.maximumSize());  // still a fixed border
}

// The window grows when a form needs it and keeps that width for shorter verbs, so it
// does not jump back and forth while the user edits.
void MainFormTest::windowKeepsItsWidthWhileTyping()
{
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClicks(verbBox(w), u"machen"_s);
    // The same width as in windowLooks, so "machen" has not caused any growth.
    QCOMPARE(w.width(), 665);  // short verbs fit the designed columns
    verbBox(w)->clear();
    QTest::keyClicks(verbBox(w), u"verabschieden"_s);
    const int grown = w.width();
    // "verabschieden" must really widen the window; otherwise the comparison after the shorter
    // verb would prove nothing.
    QVERIFY(grown > 665);
    verbBox(w)->clear();
    QTest::keyClicks(verbBox(w), u"machen"_s);
    QCOMPARE(w.width(), grown);
    // The kept width must not disturb the layout of the short forms either.
    QVERIFY(textfit::Problems(w).isEmpty());
}
