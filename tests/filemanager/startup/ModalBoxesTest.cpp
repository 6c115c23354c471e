// The modal message and input boxes under the offscreen platform: a long text wraps at two
// thirds of the screen and the whole box with its buttons stays on the screen; the
// answers that keys and buttons give through QtUi.
#include "startup/ui/ModalBoxes.h"
#include "startup/ui/QtUi.h"
#include "tools/messages/ui/MessageText.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// Has no line break of its own, so a '\n' found in the label that shows it was put there by the
// wrapping.
const QString kSelectPrompt =
    "Please enter selection mask, what files to select. You can use wildcard characters '*' "
    "and '?'. While '?' replaces only one character, '*' can replace multiple. For example, "
    "'*a*.wav' will select all WAV files, that contain letter 'a' in their name. You can "
    "include multiple patterns delimited by semicolon (;).";

QScreen* screen() { return QGuiApplication::primaryScreen(); }

// Wrapping turns blanks into line breaks and may break inside a long word, so texts are compared
// with all whitespace removed: "a b" and "a\nb" both become "ab".
QString withoutBlanks(QString s)
{
    return s.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Runs `act` on the modal box once it is up; a box that a failed check left open is
// cancelled, so the test goes on.
void whenModal(std::function<void(QWidget*)> act)
{
    // Call this before opening the box: the call that opens it blocks until there is an answer,
    // and the timer fires inside the box's own event loop. The caller's locals that `act` captured
    // by reference are still alive then.
    QTimer::singleShot(0, [act] {
        QWidget* box = nullptr;
        // The condition stores the widget it finds. If no box appears in time, `act` never runs,
        // which the caller must notice for itself.
        if (!QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) != nullptr; }))
            return;
        act(box);
        // Looked up afresh, because `act` may have closed the box and `box` may no longer point to
        // a living widget.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

// Sends either the key or the text: with a non-empty `text`, `key` is ignored.
void press(QWidget* box, Qt::Key key, const QString& text = {})
{
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    if (text.isEmpty())
        QTest::keyClick(target, key);
    else
        QTest::keyClicks(target, text);
}
} // namespace

// Qt Test runs each `_data` slot first and then the slot it is named after, once for each row.
class ModalBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void boxFitsTheScreen_data();
    void boxFitsTheScreen();
    void questionAnswers_data();
    void questionAnswers();
    void inputBoxAnswers_data();
    void inputBoxAnswers();
    void inputBoxShowsTheDefaultWhereItFits();
    void textsArePlain();
};

void ModalBoxesTest::boxFitsTheScreen_data()
{
    QTest::addColumn<bool>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wraps");
    // The repeated part is 760 characters without a blank, so this text can only wrap by being
    // broken inside a word.
    const QString longPath = "Can't find C:\\" + QString("VERYLONGFOLDERNAME\\").repeated(40);
    const QString question =
        "Do you wish to delete " + QString("several selected files ").repeated(12) + "?";
    for (const bool input : {true, false}) {
        const char* kind = input ? "input: " : "question: ";
        QTest::newRow(QByteArray(kind).append("select prompt")) << input << kSelectPrompt << true;
        QTest::newRow(QByteArray(kind).append("one long word")) << input << longPath << true;
        QTest::newRow(QByteArray(kind).append("long question")) << input << question << true;
        QTest::newRow(QByteArray(kind).append("short")) << input << QString("Create directory:")
                                                        << false;
        // Its line break comes with the text, so `wraps` is false though the label still holds a
        // '\n'.
        QTest::newRow(QByteArray(kind).append("two lines"))
            << input << QString("Please enter filter.\r\n* and ? symbols can be used") << false;
    }
}

void ModalBoxesTest::boxFitsTheScreen()
{
    QFETCH(bool, input);
    QFETCH(QString, text);
    QFETCH(bool, wraps);
    // Stays false if the box never came up or a check in the lambda failed, since a failing
    // QVERIFY there returns from the lambda only.
    bool checked = false;
    whenModal([&](QWidget* box) {
        QVERIFY(QTest::qWaitForWindowExposed(box));
        const QRect area = screen()->availableGeometry();
        QVERIFY2(area.contains(box->frameGeometry()),
                 qPrintable(QString("box %1 px wide on a %2 px screen")
                                .arg(box->frameGeometry().width()).arg(area.width())));
        const QLabel* label = nullptr;
        // Found by its text, as a box may hold other labels, such as one without text.
        for (const QLabel* l : box->findChildren<QLabel*>())
            if (!l->text().isEmpty() && withoutBlanks(l->text()) == withoutBlanks(text))
                label = l;    // nothing of the text is lost
        QVERIFY(label);
        QVERIFY(label->width() <= MessageWrapWidth(screen()->geometry()));
        // Works both ways: a long text must have gained a break, and "Create directory:" must have
        // none.
        QCOMPARE(label->text().contains('\n'), wraps || text.contains('\n'));
        // Nothing is cut off.
        QVERIFY(label->width() >= label->sizeHint().width());
        QVERIFY(label->height() >= label->sizeHint().height());
        const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), input ? 2 : 3);
        for (const QPushButton* b : buttons) {
            QVERIFY(b->isVisible());
            // A button's position is relative to its parent, so it is mapped to global coordinates
            // before it is compared with the screen area.
            QVERIFY(area.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())));
        }
        checked = true;
        // Ends the blocking call below: the input box then gives no value and the question gives
        // Cancel.
        press(box, Qt::Key_Escape);
    });
    OpenerUi ui;
    if (input)
        QVERIFY(!ui.inputBox(text, "Select files", "*.*"));
    else
        QCOMPARE(ui.messageBox(text, "Vandor", MsgButtons::YesNoCancel, MsgIcon::Question),
                 MsgResult::Cancel);
    QVERIFY(checked);
}

void ModalBoxesTest::questionAnswers_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("answer");
    // The enums travel through the table as int and are cast back in questionAnswers. The default
    // button counts from 1, so 2 in YesNoCancel is No.
    const int ync = int(MsgButtons::YesNoCancel), yn = int(MsgButtons::YesNo);
    const int enter = int(Qt::Key_Return);
    QTest::newRow("Enter: first") << ync << 1 << enter << "" << int(MsgResult::Yes);
    QTest::newRow("Enter: second") << ync << 2 << enter << "" << int(MsgResult::No);
    QTest::newRow("Enter: third") << ync << 3 << enter << "" << int(MsgResult::Cancel);
    const int escape = int(Qt::Key_Escape);
    QTest::newRow("Escape: Cancel") << ync << 1 << escape << "" << int(MsgResult::Cancel);
    QTest::newRow("Escape without Cancel: No")
        << yn << 1 << int(Qt::Key_Escape) << "" << int(MsgResult::No);
    QTest::newRow("Escape on a notice: OK")
        << int(MsgButtons::OkOnly) << 1 << int(Qt::Key_Escape) << "" << int(MsgResult::Ok);
    // The key is 0 because `press` types the letter instead.
    QTest::newRow("letter n") << ync << 1 << 0 << "n" << int(MsgResult::No);
    // The default here is No, so Yes can only come from the letter.
    QTest::newRow("letter Y") << yn << 2 << 0 << "Y" << int(MsgResult::Yes);
    QTest::newRow("OK/Cancel Enter")
        << int(MsgButtons::OkCancel) << 2 << int(Qt::Key_Return) << "" << int(MsgResult::Cancel);
}

void ModalBoxesTest::questionAnswers()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, key);
    QFETCH(QString, letter);
    QFETCH(int, answer);
    OpenerUi ui;
    whenModal([&](QWidget* box) { press(box, Qt::Key(key), letter); });
    const MsgResult got = ui.messageBox(kSelectPrompt, "Vandor", MsgButtons(buttons),
                                        MsgIcon::Question, defaultButton);
    QCOMPARE(int(got), answer);
}

void ModalBoxesTest::inputBoxAnswers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("given");
    QTest::newRow("Enter takes the default") << "" << int(Qt::Key_Return) << "*.*" << true;
    QTest::newRow("typing replaces the default")
        << "*.txt" << int(Qt::Key_Return) << "*.txt" << true;
    // The typed text must be discarded; the empty answer is not compared, because `given` is
    // false.
    QTest::newRow("Escape cancels") << "*.txt" << int(Qt::Key_Escape) << "" << false;
}

void ModalBoxesTest::inputBoxAnswers()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, answer);
    QFETCH(bool, given);
    OpenerUi ui;
    whenModal([&](QWidget* box) {
        // Without this check an empty text would make `press` send Key_unknown itself.
        if (!typed.isEmpty())
            press(box, Qt::Key_unknown, typed);
        press(box, Qt::Key(key));
    });
    const std::optional<QString> got = ui.inputBox(kSelectPrompt, "Select files", "*.*");
    // Compared first, so that the value is read only where there is one.
    QCOMPARE(got.has_value(), given);
    if (given)
        QCOMPARE(*got, answer);
}

void ModalBoxesTest::inputBoxShowsTheDefaultWhereItFits()
{
    const QString path = "C:\\Documents\\Projects\\Quarterly reports\\2026\\Second half\\Drafts\\";
    InputBoxDialog box(nullptr, "Copy to:", "Copy", path);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Strictly wider than the text, as the edit's frame and margins take room too.
    QVERIFY(box.edit()->width() > box.edit()->fontMetrics().horizontalAdvance(path));

    // Twenty times the path cannot fit, so here the box must stop growing at the screen's edge.
    InputBoxDialog huge(nullptr, "Copy to:", "Copy", path.repeated(20));
    huge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&huge));
    QVERIFY(screen()->availableGeometry().contains(huge.frameGeometry()));
}

void ModalBoxesTest::textsArePlain()
{
    const QString name = "Do you wish to delete C:\\<b>bold</b> & co.txt?";
    MessageBoxDialog question(nullptr, name, "Vandor", MsgButtons::YesNo, MsgIcon::Question);
    QCOMPARE(question.textLabel()->text(), name);
    // The text check alone proves little: a label that renders markup still returns its source
    // from text(). The format is what keeps the tags visible as typed.
    QCOMPARE(question.textLabel()->textFormat(), Qt::PlainText);
    InputBoxDialog input(nullptr, name, "Rename", "<i>x</i>");
    QCOMPARE(input.promptLabel()->text(), name);
    QCOMPARE(input.promptLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(input.text(), QString("<i>x</i>"));
}

QTEST_MAIN(ModalBoxesTest)
#include "ModalBoxesTest.moc"
