// The message window under the offscreen platform: size, wrapping, the opening, keys and
// mouse of a notice, the inert "please wait" notice, and the picture it draws.
#include "tools/messages/MessageOpening.h"
#include "tools/messages/ui/MessageWindow.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {
// The window shows this text when it is given an empty one.
constexpr char Unexpected[] = "There was an unexpected error!";

// The widest a line of text may get: two thirds of the screen's width, cut to whole pixels. A
// screen 800 wide gives 533.
int wrapWidth()
{
    return int(QGuiApplication::primaryScreen()->geometry().width() / 1.5);
}

QRect screenRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// Waits until the window has grown to its final size; checks of size and position made earlier
// would see a step of the opening. A progress window is set at once, so the wait ends immediately.
void openFully(MessageWindow& w, const QString& text, bool progress = false)
{
    w.present(text, progress);
    QTRY_VERIFY(!w.isOpening());
}

// Takes a global point, because the window moves during a drag. The local point is worked out anew
// for each event from where the window is then.
void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, const QPoint& global)
{
    // Follows Qt's rule for the held buttons: a press includes its own button, a release no longer
    // does. A move reports the left button as held, even after a release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                  : type == QEvent::MouseMove ? Qt::MouseButtons(Qt::LeftButton)
                                                              : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, held,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in "_data" supplies the rows for the
// test of the same name. The class is declared in a source file, so the generated code is included
// at the end of that file.
class MessageWindowTest : public QObject {
    Q_OBJECT
private slots:
    void shortTextSetsTheSize();
    void longTextWrapsAtTwoThirdsOfTheScreen();
    void singleLongWordBreaksAtTheWrapWidth();
    void emptyTextShowsTheUnexpectedError();
    void noticeClosesOnPlainKeysOnly_data();
    void noticeClosesOnPlainKeysOnly();
    void noticeClosesOnRightPressAndDragsOnLeft();
    void progressIgnoresInputUntilDismissed();
    void closingEnablesTheOwnerAgain();
    void noticeWorksWhileTheOwnerIsDisabled();
    void openingGrowsFromTheCentre_data();
    void openingGrowsFromTheCentre();
    void drawsTheGradientAndTheText_data();
    void drawsTheGradientAndTheText();
};

void MessageWindowTest::shortTextSetsTheSize()
{
    MessageWindow w;
    // Puts the pointer near the corner first, so that finding it at the centre later proves the
    // window moved it.
    QCursor::setPos(5, 5);
    openFully(w, "Can't find nothing.txt");
    QCOMPARE(QCursor::pos(), screenRect().center());   // the pointer is put onto it
    const QSize text = w.textRect().size();
    // The margins add 200 to the width and 100 to the height of the text box.
    QCOMPARE(w.size(), QSize(text.width() + 200, text.height() + 100));
    QVERIFY(text.width() < wrapWidth() - 200);
    // The height of a single line, so the short text has not been wrapped.
    QCOMPARE(text.height(), QFontMetrics(w.font()).height());
    QCOMPARE(w.geometry().center(), screenRect().center());
    // The mask leaves out any other flags the window may carry.
    QCOMPARE(w.windowFlags() & (Qt::Tool | Qt::FramelessWindowHint),
             Qt::Tool | Qt::FramelessWindowHint);
}

void MessageWindowTest::longTextWrapsAtTwoThirdsOfTheScreen()
{
    MessageWindow w;
    openFully(w, QString("several words of a long message ").repeated(20));
    QCOMPARE(w.textRect().width(), wrapWidth());
    QCOMPARE(w.width(), wrapWidth() + 200);
    QVERIFY(w.textRect().height() > 3 * QFontMetrics(w.font()).height());
    QCOMPARE(w.height(), w.textRect().height() + 100);

    // Just wider than fits with the margin: wrapped too.
    MessageWindow edge;
    // Grows the text until it and the margin of 200 no longer fit into the wrap width. With a wrap
    // width of 533 that happens just above 333, so the text alone is still narrower than 533, yet
    // it gets the full wrapped box.
    QString text = "x";
    while (QFontMetrics(edge.font()).horizontalAdvance(text) + 200 <= wrapWidth())
        text += " x";
    openFully(edge, text);
    QCOMPARE(edge.textRect().width(), wrapWidth());
}

void MessageWindowTest::singleLongWordBreaksAtTheWrapWidth()
{
    MessageWindow w;
    openFully(w, "Can't find C:\\" + QString("VERYLONGFOLDERNAME\\").repeated(40));
    QCOMPARE(w.width(), wrapWidth() + 200);
    // Nothing is cut off: the word continues on further lines.
    QVERIFY(w.textRect().height() > 2 * QFontMetrics(w.font()).height());
}

void MessageWindowTest::emptyTextShowsTheUnexpectedError()
{
    MessageWindow w;
    openFully(w, "");
    QCOMPARE(w.text(), QString(Unexpected));
    // The box and the font's own measure may differ by a pixel through rounding.
    QVERIFY(std::abs(w.textRect().width()
                     - QFontMetrics(w.font()).horizontalAdvance(Unexpected)) <= 1);
}

void MessageWindowTest::noticeClosesOnPlainKeysOnly_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << true;
    // The keypad flag only tells where the key is, so it doesn't count as a modifier held down.
    QTest::newRow("keypad digit") << int(Qt::Key_5) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Ctrl+letter") << int(Qt::Key_A) << int(Qt::ControlModifier) << false;
    QTest::newRow("Shift+letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Alt+letter") << int(Qt::Key_A) << int(Qt::AltModifier) << false;
    // A modifier pressed by itself must not close the notice, or it would be gone before the
    // second key of a combination.
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << int(Qt::NoModifier) << false;
}

void MessageWindowTest::noticeClosesOnPlainKeysOnly()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);
    MessageWindow w;
    QSignalSpy finished(&w, &QDialog::finished);
    openFully(w, "A notice");
    QTest::keyClick(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.isVisible(), !closes);
    // Closing has to report itself exactly once, and a key that is ignored must not report
    // anything.
    QCOMPARE(finished.count(), closes ? 1 : 0);
}

void MessageWindowTest::noticeClosesOnRightPressAndDragsOnLeft()
{
    MessageWindow w;
    openFully(w, "Drag me");
    const QPoint start = w.pos();
    const QPoint grip = w.mapToGlobal(QPoint(20, 20));
    sendMouse(&w, QEvent::MouseButtonPress, Qt::LeftButton, grip);
    // A move is caused by no button, so NoButton is passed here and the left button appears only
    // among those held.
    sendMouse(&w, QEvent::MouseMove, Qt::NoButton, grip + QPoint(30, -12));
    sendMouse(&w, QEvent::MouseButtonRelease, Qt::LeftButton, grip + QPoint(30, -12));
    QVERIFY(w.isVisible());
    // The window moves by the same distance as the pointer, so the point that was gripped stays
    // under it.
    QCOMPARE(w.pos(), start + QPoint(30, -12));
    // No longer dragging after the release.
    sendMouse(&w, QEvent::MouseMove, Qt::NoButton, grip + QPoint(80, 80));
    QCOMPARE(w.pos(), start + QPoint(30, -12));

    // The press alone closes the notice; no release is sent.
    QTest::mousePress(&w, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!w.isVisible());
}

void MessageWindowTest::progressIgnoresInputUntilDismissed()
{
    MessageWindow w;
    QSignalSpy finished(&w, &QDialog::finished);
    // Calls present() directly, since openFully() would run the event loop and hide whether the
    // size was set at once.
    w.present("Please wait...", true);
    // Set at once, not grown.
    QVERIFY(!w.isOpening());
    QCOMPARE(w.size(), w.textRect().size() + QSize(200, 100));
    QVERIFY(w.isProgress());
    QVERIFY(!w.isEnabled());

    QTest::keyClick(&w, Qt::Key_A);
    QTest::keyClick(&w, Qt::Key_Escape);
    QTest::mouseClick(&w, Qt::RightButton);
    QTest::mouseClick(&w, Qt::LeftButton);
    // These two are direct calls and not input, so a disabled window would still obey them. It has
    // to refuse them itself while the progress notice is up.
    w.close();
    w.reject();
    QVERIFY(w.isVisible());
    QCOMPARE(finished.count(), 0);

    // dismiss() is what ends a progress notice, and finished comes once, for this call and not for
    // the attempts before it.
    w.dismiss();
    QVERIFY(!w.isVisible());
    QCOMPARE(finished.count(), 1);

    // The same window serves a notice afterwards.
    openFully(w, "Done");
    // The progress notice disabled the window, so present() has to enable it again or the next
    // notice could not be closed by a key.
    QVERIFY(w.isEnabled());
    QTest::keyClick(&w, Qt::Key_Space);
    QVERIFY(!w.isVisible());
}

void MessageWindowTest::closingEnablesTheOwnerAgain()
{
    QWidget owner;
    owner.show();
    auto* w = new MessageWindow(&owner);   // goes with its owner
    openFully(*w, "An error");
    // Nothing else in this test enables the owner again, so the last check can only pass through
    // the closing of the notice.
    owner.setEnabled(false);
    QTest::keyClick(w, Qt::Key_A);
    QVERIFY(!w->isVisible());
    QVERIFY(owner.isEnabled());
}

void MessageWindowTest::noticeWorksWhileTheOwnerIsDisabled()
{
    QWidget owner;
    owner.show();
    // Here the owner is disabled before the window is even made, and the notice must still take
    // keys.
    owner.setEnabled(false);
    auto* w = new MessageWindow(&owner);
    openFully(*w, "Shown while the main window is disabled");
    QVERIFY(w->isEnabled());
    QTest::keyClick(w, Qt::Key_A);
    QVERIFY(!w->isVisible());
}

void MessageWindowTest::openingGrowsFromTheCentre_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("size");
    QTest::newRow("typical") << QRect(0, 0, 1280, 1024) << QSize(427, 113);
    QTest::newRow("odd sizes") << QRect(0, 0, 1281, 1023) << QSize(375, 139);
    // The widest a wrapped message gets on this screen: 533 for the text and 200 for the margins.
    QTest::newRow("nearly screen-wide") << QRect(0, 0, 800, 600) << QSize(733, 100);
    // Dividing so small a size into steps can round down to 0, and an opening that adds nothing
    // would never reach its end.
    QTest::newRow("tiny: no zero step") << QRect(0, 0, 800, 600) << QSize(3, 2);
    // The screen starts at x = 1280, so its centre is at 1280 + 512 = 1792 and not at 512.
    QTest::newRow("second screen") << QRect(1280, 0, 1024, 768) << QSize(300, 120);
}

void MessageWindowTest::openingGrowsFromTheCentre()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, size);
    // The steps are computed without a window, so screens of any size and place can be tried.
    const std::vector<QRect> steps = MessageOpeningSteps(screen, size);
    QVERIFY(steps.size() >= 2);
    QVERIFY(steps.size() <= 60);
    QCOMPARE(steps.front().size(), QSize(0, 0));
    const QPoint centre(screen.x() + screen.width() / 2, screen.y() + screen.height() / 2);
    QCOMPARE(steps.front().topLeft(), centre);
    // The last step must be the exact final rectangle, whatever rounding happened on the way.
    QCOMPARE(steps.back(), MessageCentredRect(screen, size));
    for (size_t i = 1; i < steps.size(); ++i) {
        // Never shrinks; stays centred on the screen within a pixel.
        QVERIFY(steps[i].width() >= steps[i - 1].width());
        QVERIFY(steps[i].height() >= steps[i - 1].height());
        // Halving an odd width drops half a pixel, hence the tolerance of one.
        QVERIFY(std::abs(steps[i].x() + steps[i].width() / 2 - centre.x()) <= 1);
    }
}

void MessageWindowTest::drawsTheGradientAndTheText_data()
{
    QTest::addColumn<bool>("progress");
    QTest::newRow("notice") << false;
    QTest::newRow("please wait, disabled yet not greyed") << true;
}

void MessageWindowTest::drawsTheGradientAndTheText()
{
    QFETCH(bool, progress);
    MessageWindow w;
    w.setTopColour(QColor(200, 0, 0));
    openFully(w, "Can't find no such file", progress);
    const QImage img = w.grab().toImage();
    // The active colour is asked for because the progress window is disabled and must still be
    // drawn like an active one.
    const QColor bottom = w.palette().color(QPalette::Active, QPalette::Window);
    const QColor nearTop = img.pixelColor(w.width() / 2, 3);
    const QColor nearBottom = img.pixelColor(w.width() / 2, w.height() - 4);
    QVERIFY(nearTop.red() > 180 && nearTop.green() < 30);
    // Green is 0 in the top colour, so near the bottom it shows whether the gradient has reached
    // the window's own colour.
    QVERIFY(std::abs(nearBottom.green() - bottom.green()) < 12);
    // Dark text pixels inside the text box.
    const QRect t = w.textRect();
    int dark = 0;
    // The limit of 60 lies below the grey value of the top colour, where 200 red gives 68, so the
    // red background is not counted as text.
    for (int y = t.top(); y <= t.bottom(); ++y)
        for (int x = t.left(); x <= t.right(); ++x)
            dark += qGray(img.pixel(x, y)) < 60;
    QVERIFY(dark > 20);
    // The etched rectangle 15 pixels in differs from the gradient beside it.
    const int y = w.height() / 2;
    // Both points lie in the same row, where the vertical gradient has one colour, so a difference
    // can only come from the rectangle.
    QVERIFY(img.pixelColor(15, y) != img.pixelColor(20, y));
}

QTEST_MAIN(MessageWindowTest)
#include "MessageWindowTest.moc"
