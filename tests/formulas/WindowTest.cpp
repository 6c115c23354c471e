// The window: the checks as the focus leaves a box, the buttons, and the busy state of
// a job, with the message boxes answered from a script.
#include "ui/frmMain.h"
#include "TestFiles.h"
#include "ui/MessageDialog.h"

#include "../shared/TextFit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

using namespace formulon;

namespace {

// Stands in for the real dialogs, so no test waits for a user. Whatever the window says, asks or
// opens is recorded in call order, and yes/no questions are answered from a queue the test fills
// beforehand.
class ScriptedDialogs : public Dialogs {
public:
    void Message(QWidget*, const QString& text) override { Messages << text; }
    bool YesNo(QWidget*, const QString& text, const QString& title) override
    {
        Questions << title + ": " + text;
        // Each question uses up one answer from the front. With the queue empty the answer is No,
        // so a question the test did not expect can never agree to an overwrite.
        return !Answers.isEmpty() && Answers.takeFirst();
    }
    bool ShellOpen(const QString& path) override
    {
        Opened << path;
        // Opening always succeeds here; tests look at the recorded path instead of starting a
        // viewer.
        return true;
    }
    // These only grow. A test that compares the whole list after a second step has to clear it
    // first.
    QStringList Messages, Questions, Opened;
    QList<bool> Answers;
};

} // namespace

// Qt Test calls each private slot as a test, except init(), which it runs before every test and
// before every data row. A slot ending in _data fills the rows for the slot of the same name. Each
// test builds its own window with Make(), drives it through Edit(), Button() and Leave(), and
// reads the result from the window, the recorded dialogs and the files in Dir.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh folder per row keeps lists and results of one test from enabling buttons or
        // raising overwrite questions in the next. Replacing the old QTemporaryDir deletes its
        // folder; the windows are locals of the tests, so they are gone before their folder and
        // dialogs are.
        Dir.reset(new QTemporaryDir);
        Dlg.reset(new ScriptedDialogs);
    }

    void startState()
    {
        WriteBytes(Dir->filePath("FuncList.txt"), "E\r\n");
        auto w = Make();
        QCOMPARE(w->windowTitle(), QString("Formulon"));
        QVERIFY(!Button(*w, "cmdView")->isEnabled());  // even though the list exists
        QVERIFY(!Button(*w, "cmdViewLog")->isEnabled());
        QCOMPARE(w->OutputPath(), Dir->filePath("FuncList.txt"));
        QCOMPARE(w->ResultsPath(), Dir->filePath("Results.txt"));
        QCOMPARE(w->Accuracy(), 0.01);
        QCOMPARE(w->N(), 5);

        // The first window was built without a results file and had the log button off. A second
        // window, built now that the file exists, has to start with it on.
        WriteBytes(Dir->filePath("Results.txt"), "x");
        QVERIFY(Button(*Make(), "cmdViewLog")->isEnabled());
    }

    void leavingABox_data()
    {
        // One row per box and text. A non-empty message means the text is refused with exactly
        // that message and the focus stays in the box.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");  // empty: accepted
        const QString order = "Input an integer value from 1 to 3";
        const QString real = "Input a real value from 0 to 1";
        const QString numbers = "Input an integer value from 1 to 1000";
        QTest::newRow("order 4") << "txtOrder" << "4" << order;
        QTest::newRow("order 2.5") << "txtOrder" << "2.5" << order;
        QTest::newRow("order empty") << "txtOrder" << "" << order;
        QTest::newRow("order 3") << "txtOrder" << "3" << "";
        QTest::newRow("accuracy 0") << "txtInaccuracy" << "0" << real;
        QTest::newRow("accuracy 1.5") << "txtInaccuracy" << "1.5" << real;
        QTest::newRow("accuracy text") << "txtInaccuracy" << "abc" << real;
        // The upper end belongs to the range while 0, refused above, does not: accepted accuracies
        // lie above 0 and go up to 1 inclusive.
        QTest::newRow("accuracy 1") << "txtInaccuracy" << "1" << "";
        QTest::newRow("numbers 1001") << "txtNumbers" << "1001" << numbers;
        QTest::newRow("numbers 0") << "txtNumbers" << "0" << numbers;
        QTest::newRow("numbers 7") << "txtNumbers" << "7" << "";
        QTest::newRow("file name empty") << "txtFileName" << "" << "Input file name!";
        QTest::newRow("file name new") << "txtFileName" << "new.txt" << "";
        QTest::newRow("input name empty") << "txtInputFileName" << "" << "Input file name!";
        // No such file is created by this test, yet the name is accepted: leaving this box checks
        // only that something was entered. A missing file is reported when the search is started.
        QTest::newRow("input name") << "txtInputFileName" << "other.txt" << "";
    }

    void leavingABox()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        auto w = Make();
        QLineEdit* edit = Edit(*w, box);
        Leave(*w, edit, text);
        if (message.isEmpty()) {
            QCOMPARE(Dlg->Messages, QStringList());
            QVERIFY(QApplication::focusWidget() != edit);
        } else {
            QCOMPARE(Dlg->Messages, QStringList{message});
            QCOMPARE(QApplication::focusWidget(), edit);  // stays
        }
        // The window starts with 5, so reading 7 shows that the accepted text was really taken
        // over and not merely left in the box.
        if (box == "txtNumbers" && message.isEmpty())
            QCOMPARE(w->N(), 7);
    }

    void existingFileNeedsYes()
    {
        WriteBytes(Dir->filePath("FuncList.txt"), "E\r\n");
        auto w = Make();
        QLineEdit* edit = Edit(*w, "txtFileName");
        // A No to the overwrite question counts as a refused name: the question is followed by the
        // same message as for an empty box, and the focus stays.
        Dlg->Answers = {false};
        Leave(*w, edit, "FuncList.txt");
        QCOMPARE(Dlg->Questions,
                 QStringList{"Confirm overwrite: File already exists. Overwrite?"});
        QCOMPARE(Dlg->Messages, QStringList{"Input file name!"});
        QCOMPARE(QApplication::focusWidget(), edit);

        Dlg->Messages.clear();
        Dlg->Answers = {true};
        Leave(*w, edit, "FuncList.txt");
        QCOMPARE(Dlg->Messages, QStringList());
        QVERIFY(QApplication::focusWidget() != edit);
    }

    // Clicking a button is leaving the box: a refused box keeps the click from acting.
    void refusedBoxStopsTheClick()
    {
        auto w = Make();
        QLineEdit* order = Edit(*w, "txtOrder");
        // The text is set without Leave(), so it is the mouse click itself that moves the focus
        // and sets off the check.
        order->setFocus();
        order->setText("9");
        QTest::mouseClick(Button(*w, "cmdGOList"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(Dlg->Messages, QStringList{"Input an integer value from 1 to 3"});
        QVERIFY(!QFile::exists(w->OutputPath()));
        QCOMPARE(QApplication::focusWidget(), order);
    }

    void listButtons()
    {
        auto w = Make();
        Leave(*w, Edit(*w, "txtOrder"), "3");
        QStringList busy;
        // Called by the window while the job runs; it notes title, enabled state and cursor shape
        // as one string. A disabled window gives 0, and -1 would mean that no override cursor is
        // set.
        w->BusyProbe = [&] {
            busy << QString("%1 %2 %3").arg(w->windowTitle()).arg(w->isEnabled()).arg(
                        QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                       : -1);
        };
        QTest::mouseClick(Button(*w, "cmdGOList"), Qt::LeftButton);
        // Two equal entries are expected, so the probe has to run exactly twice during a list job,
        // each time with the window disabled and the wait cursor on.
        QCOMPARE(busy, QStringList(2, QString("Building function list, please wait... 0 %1")
                                          .arg(int(Qt::WaitCursor))));
        QCOMPARE(w->windowTitle(), QString("Formulon"));
        QVERIFY(w->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        // The count for order 3. CrlfLines() drops the last terminator, so no empty line is
        // counted at the end.
        QCOMPARE(CrlfLines(w->OutputPath()).size(), 24357);

        QPushButton* view = Button(*w, "cmdView");
        QVERIFY(view->isEnabled());
        QTest::mouseClick(view, Qt::LeftButton);
        QCOMPARE(Dlg->Opened, QStringList{w->OutputPath()});
        // The file vanishes behind the window's back while the button is still enabled. The next
        // click has to notice this, switch the button off and open nothing, so the count of opened
        // files stays at 1.
        QFile::remove(w->OutputPath());
        QTest::mouseClick(view, Qt::LeftButton);
        QVERIFY(!view->isEnabled());
        QCOMPARE(Dlg->Opened.size(), 1);
    }

    void searchButtons()
    {
        auto w = Make();
        // The button starts enabled although the new folder holds no list; only the click finds
        // the file missing, and then switches the button off.
        QPushButton* go = Button(*w, "cmdGOPick");
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(Dlg->Messages, QStringList{w->InputPath() + " was not found!"});
        QVERIFY(!go->isEnabled());

        // Builds a real list for the search. Leaving the input name box with the name of an
        // existing file is what enables the search button again.
        Leave(*w, Edit(*w, "txtOrder"), "2");
        QTest::mouseClick(Button(*w, "cmdGOList"), Qt::LeftButton);
        Leave(*w, Edit(*w, "txtInputFileName"), "FuncList.txt");
        QVERIFY(go->isEnabled());

        Dlg->Messages.clear();
        // The value box is filled without being left, since its text is checked when the search
        // starts. A text that is no number stops the search before a results file is created.
        Edit(*w, "txtValue")->setText("half");
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(Dlg->Messages, QStringList{"Input value!"});
        QVERIFY(!QFile::exists(w->ResultsPath()));

        Dlg->Messages.clear();
        Edit(*w, "txtValue")->setText("0.5");
        Leave(*w, Edit(*w, "txtNumbers"), "2");
        QString caption;
        w->BusyProbe = [&] { caption = w->windowTitle(); };
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(caption, QString("Testing expressions, please wait..."));
        QCOMPARE(Dlg->Messages, QStringList());
        QCOMPARE(w->FormulasFound, 1);
        // The hit stands in the fourth line, index 3. 1 / 2 gives exactly the wanted 0.5, hence a
        // deviation of 0.
        QCOMPARE(CrlfLines(w->ResultsPath()).at(3), QString("1 / 2 = 0.5; Deviation = 0"));

        QPushButton* log = Button(*w, "cmdViewLog");
        QVERIFY(log->isEnabled());
        QTest::mouseClick(log, Qt::LeftButton);
        QCOMPARE(Dlg->Opened, QStringList{w->ResultsPath()});
    }

    // A job that fails says why, and is not taken for a finished one.
    void aFailedJobIsSaid()
    {
        WriteBytes(Dir->filePath("FuncList.txt"), "E\r\n");
        auto w = Make();
        // Leaving the list's name box for the button may ask about the existing list.
        Dlg->Answers = {true};
        // Makes the job fail from inside. The text of a std::exception has to appear after the
        // window's own words about what was not done.
        w->JobProbe = [] { throw std::runtime_error("No space left on device"); };
        Leave(*w, Edit(*w, "txtOrder"), "1");
        QTest::mouseClick(Button(*w, "cmdGOList"), Qt::LeftButton);
        QCOMPARE(Dlg->Messages,
                 QStringList{"The function list was not built: No space left on device"});
        // The list file from the start of the test still exists, but after a failed build the
        // button must not offer it as a result.
        QVERIFY(!Button(*w, "cmdView")->isEnabled());

        Dlg->Messages.clear();
        // An int carries no text and is not caught as a std::exception, so this covers the general
        // wording for anything else thrown.
        w->JobProbe = [] { throw 42; };
        Leave(*w, Edit(*w, "txtInputFileName"), "FuncList.txt");
        Edit(*w, "txtValue")->setText("2.718");
        QTest::mouseClick(Button(*w, "cmdGOPick"), Qt::LeftButton);
        QCOMPARE(Dlg->Messages, QStringList{"The search stopped: The work stopped with an error."});
        // Title and enabled state have to be restored on the error path too, or the window would
        // stay locked after a failed job.
        QCOMPARE(w->windowTitle(), QString("Formulon"));
        QVERIFY(w->isEnabled());
    }

    void badListShowsAMessage()
    {
        // The literal is split so that the E is not read as another hex digit of \x7f. The length
        // 6 is given because the data holds a zero byte, at which a plain C string would end after
        // 4 bytes.
        WriteBytes(Dir->filePath("FuncList.txt"), QByteArray("\x7f" "ELF\x00\x01", 6));
        auto w = Make();
        Edit(*w, "txtValue")->setText("1");
        QTest::mouseClick(Button(*w, "cmdGOPick"), Qt::LeftButton);
        QCOMPARE(Dlg->Messages.size(), 1);
        QVERIFY(Dlg->Messages[0].contains("is not a formula list"));
        QVERIFY(w->isEnabled());
        QVERIFY(!Button(*w, "cmdViewLog")->isEnabled());
    }

    // The window's files go through the same checks as the command line's.
    void linksAndFifosAreRefused()
    {
        const QString list = Dir->filePath("FuncList.txt");
        WriteBytes(list, "X\r\n");
        // A hard link gives one file two different names, so comparing paths would not reveal that
        // writing the results destroys the list. The unchanged bytes checked below show that
        // nothing was written.
        QCOMPARE(link(QFile::encodeName(list), QFile::encodeName(Dir->filePath("Results.txt"))), 0);
        auto w = Make();
        Edit(*w, "txtValue")->setText("1");
        QTest::mouseClick(Button(*w, "cmdGOPick"), Qt::LeftButton);
        QCOMPARE(Dlg->Messages,
                 QStringList{list + " cannot be both the formula list and the results file!"});
        QCOMPARE(ReadBytes(list), QByteArray("X\r\n"));

        Dlg->Messages.clear();
        QFile::remove(list);
        // Opening a FIFO for reading normally blocks until a writer comes, which would hang the
        // window. The refusal therefore has to come before the file is opened, both for the search
        // and for building the list.
        QCOMPARE(mkfifo(QFile::encodeName(list), 0600), 0);
        QTest::mouseClick(Button(*w, "cmdGOPick"), Qt::LeftButton);
        QCOMPARE(Dlg->Messages, QStringList{list + " is not a regular file!"});
        Dlg->Messages.clear();
        Leave(*w, Edit(*w, "txtOrder"), "2");
        QTest::mouseClick(Button(*w, "cmdGOList"), Qt::LeftButton);
        QCOMPARE(Dlg->Messages, QStringList{list + " is not a regular file!"});
        // The FIFO must still be there, neither deleted nor replaced by a regular file.
        QVERIFY(QFileInfo(list).exists() && !QFileInfo(list).isFile());
    }

    void everyTextShownWhole()
    {
        auto w = Make();
        const QStringList problems = textfit::Problems(*w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void messageBoxesFitTitleAndText_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("question");
        QTest::newRow("file name") << "Formulon" << "Input file name!" << false;
        QTest::newRow("value") << "Formulon" << "Input value!" << false;
        QTest::newRow("range") << "Formulon" << "Input an integer value from 1 to 1000" << false;
        QTest::newRow("overwrite") << "Confirm overwrite" << "File already exists. Overwrite?"
                                   << true;
        // One unbreakable path, far wider than the screen in any font.
        QString path;
        // Each folder name ends in the length reached so far: /verzeichnis_0, /verzeichnis_14,
        // /verzeichnis_29 and so on, until the path has 264 characters. It holds no space, so it
        // can only be broken at its slashes.
        while (path.size() < 250)
            path += "/verzeichnis_" + QString::number(path.size());
        QTest::newRow("long path") << "Formulon" << path + "/FuncList.txt was not found!"
                                   << false;
        // Neither a space nor a slash: the wrapping has to break inside the word to keep the box
        // on the screen.
        QTest::newRow("long word") << "Formulon" << QString(250, 'W') << false;
    }

    // A box is as wide as its title (and the title bar's buttons) and its text need, the
    // text wraps at two thirds of the screen, and no box gets wider than the screen.
    void messageBoxesFitTitleAndText()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, question);
        MessageDialog box(nullptr, title, text,
                          question ? MessageDialog::Icon::Question : MessageDialog::Icon::None,
                          question ? QDialogButtonBox::Yes | QDialogButtonBox::No
                                   : QDialogButtonBox::Ok);
        // Shown without Run(), so that the test goes on and can measure the box while it is open.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.windowTitle(), title);
        const QStringList problems = textfit::Problems(box);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

        // The title is measured in bold with the font Qt keeps for title bars, because the box has
        // to be wide enough for its title even when the text is shorter.
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        QVERIFY(box.width() >= QFontMetrics(titleFont).horizontalAdvance(title)
                                   + MessageDialog::TitleBarRoom);
        const QRect screen = box.screen()->availableGeometry();
        QVERIFY(box.width() <= screen.width());
        const auto* label = box.findChild<QLabel*>("Text");
        // Line feeds are removed on both sides, so wrapping may add breaks, but any other
        // character lost or changed fails the test.
        QCOMPARE(label->text().remove('\n'), text.remove('\n'));  // nothing lost
        const QFontMetrics fm(label->font());
        // The limit holds for every single line: with 1920 pixels available, none may be wider
        // than 1280.
        for (const QString& line : label->text().split('\n'))
            QVERIFY2(fm.horizontalAdvance(line) <= screen.width() * 2 / 3, qPrintable(line));
    }

    void longPathsBreakAfterAFolder()
    {
        QFont font = QApplication::font();
        const QFontMetrics fm(font);
        const QString path = "/home/user/" + QString(30, 'a') + "/" + QString(30, 'b') + "/list.txt";
        // Just wide enough for the path up to the slash after the first long folder; the two spare
        // pixels do not fit another letter. The first line therefore has to end at that slash, and
        // the space where a later line breaks is dropped.
        const int limit = fm.horizontalAdvance("/home/user/" + QString(30, 'a') + "/") + 2;
        QCOMPARE(MessageDialog::WrapLines(path + " was not found!", font, limit),
                 (QStringList{"/home/user/" + QString(30, 'a') + "/",
                              QString(30, 'b') + "/list.txt was", "not found!"}));
        QCOMPARE(MessageDialog::WrapLines("Input value!", font, 1000), QStringList{"Input value!"});
        // A line feed already in the text splits it even where both parts would fit on one line.
        QCOMPARE(MessageDialog::WrapLines("one\ntwo", font, 1000), (QStringList{"one", "two"}));
    }

    void answersOfTheBox_data()
    {
        QTest::addColumn<int>("press");  // a button of the box, or NoButton for Esc
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << true;
        QTest::newRow("No") << int(QDialogButtonBox::No) << false;
        QTest::newRow("Esc") << int(QDialogButtonBox::NoButton) << false;
        // The box has no Ok button; the value only marks the row in which the Return key is
        // pressed.
        QTest::newRow("Enter") << int(QDialogButtonBox::Ok) << true;  // the default: Yes
    }

    void answersOfTheBox()
    {
        QFETCH(int, press);
        QFETCH(bool, yes);
        MessageDialog box(nullptr, "Confirm overwrite", "File already exists. Overwrite?",
                          MessageDialog::Icon::Question,
                          QDialogButtonBox::Yes | QDialogButtonBox::No);
        // The press has to be queued before Run() is called, since Run() returns only once the box
        // is answered. The timer fires as soon as events are processed, when the box is already
        // waiting.
        QTimer::singleShot(0, &box, [&] {
            auto* buttons = box.findChild<QDialogButtonBox*>();
            if (press == QDialogButtonBox::NoButton)
                QTest::keyClick(&box, Qt::Key_Escape);
            else if (press == QDialogButtonBox::Ok)
                QTest::keyClick(&box, Qt::Key_Return);
            else
                buttons->button(QDialogButtonBox::StandardButton(press))->click();
        });
        QCOMPARE(box.Run() == QDialogButtonBox::Yes, yes);
    }

private:
    std::unique_ptr<frmMain> Make()
    {
        auto w = std::make_unique<frmMain>(Dir->path(), *Dlg);
        w->show();
        // Without an active window QApplication::focusWidget() returns null, and the tests that
        // compare the focus would fail or prove nothing.
        w->activateWindow();
        // On failure QVERIFY leaves its function with a plain return, which does not compile in
        // one that returns a pointer, so it sits in a void lambda. A failure marks the test as
        // failed, but Make() still hands back the window.
        [&] { QVERIFY(QTest::qWaitForWindowActive(w.get())); }();
        return w;
    }

    static QLineEdit* Edit(frmMain& w, const QString& name)
    {
        // Boxes and buttons are found by object name, so renaming one in the window gives null
        // here.
        return w.findChild<QLineEdit*>(name);
    }
    static QPushButton* Button(frmMain& w, const char* name)
    {
        return w.findChild<QPushButton*>(name);
    }

    // Types a text into a box and tabs out of it; the check runs right after.
    static void Leave(frmMain& w, QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Tab);
        // Delivers what the key press left in the event queue, so that messages and focus are
        // settled when the caller looks at them.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<ScriptedDialogs> Dlg;
};

// Supplies main() with the application object the widgets need and runs all test slots. The moc
// file is included below because a class with Q_OBJECT defined in a source file needs its
// generated code in the same file.
QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
