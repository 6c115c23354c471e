// clsCommonDialog and BrowseForFolder: the filter text, the file-name buffer and the result
// rules with a scripted window side, and Qt's real dialogs driven while they are open.
#include "Sandbox.h"

#include "ScriptedPort.h"
#include "startup/ui/QtUi.h"
#include "tools/dialogs/CommonDialog.h"

#include "platform/Fs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace {
using Colours = std::array<std::uint32_t, 16>;

// Red sits in the low byte, as in a Windows COLORREF: rgb(1, 2, 3) is 1 + 2 * 256 + 3 * 65536 =
// 197121. The arguments are not masked, so each must lie in 0..255 or it spills into the next
// channel.
constexpr std::uint32_t rgb(int r, int g, int b)
{
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16;
}

// Shared by the tests of this file and not cleared between them, so a box caught in one test also
// fails a later comparison with the empty list.
QStringList strayBoxes;   // texts of message boxes a dialog raised unexpectedly

// Acts on the next modal dialog of type D as soon as it is open. A message box it raises
// afterwards is closed and its text kept in strayBoxes, so a test fails instead of hanging.
template <class D>
void whenOpen(std::function<void(D*)> act)
{
    // Call whenOpen before the call that opens the dialog: that call blocks, and it is the
    // dialog's own event loop that fires this timer. The timer has no parent and deletes itself
    // below.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act, acted = false]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        // The box test comes first because a box raised by the dialog is then the active modal
        // widget. Rejecting it hands control back to the dialog that is waiting for it.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            strayBoxes << box->text();
            box->reject();
        } else if (auto* d = qobject_cast<D*>(modal); d && !acted) {
            // Set before the action is queued, so a later tick cannot queue it twice. It also
            // makes a timer that has already acted ignore the next dialog, which lets one test
            // call whenOpen twice.
            acted = true;
            // Acted on from its own call, so this timer stays free for stray boxes.
            QTimer::singleShot(0, d, [act, d] { act(d); });
        } else if (acted && !modal) {
            // Reached only after the action and with no modal widget left, so the timer keeps
            // watching for boxes raised while the dialog closes.
            timer->deleteLater();
        }
    });
    timer->start();
}

// A window side that records the dialog request and answers from the script.
struct Script : QuietUi {
    // Empty until the dialog is asked for, so a test can tell "not asked" from "asked with default
    // values".
    std::optional<FileDialogRequest> fileAsked;
    std::optional<ColorDialogRequest> colourAsked;
    // Left at its default this counts as a cancelled dialog. The fields are filled in the order
    // result, extended error, then the host path or the colour.
    FileDialogAnswer fileAnswer;
    ColorDialogAnswer colourAnswer;
    FileDialogAnswer runFileDialog(const FileDialogRequest& r) override
    {
        fileAsked = r;
        return fileAnswer;
    }
    ColorDialogAnswer runColorDialog(const ColorDialogRequest& r) override
    {
        colourAsked = r;
        return colourAnswer;
    }
};

// A window side whose file dialog fails.
struct BrokenDialogs : QuietUi {
    FileDialogAnswer runFileDialog(const FileDialogRequest&) override
    {
        // Stands for any exception out of the window side; clsCommonDialog has to catch it, or it
        // would leave ShowSave and end the test run.
        throw std::runtime_error("no dialog");
    }
};
} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot it is named after, which then runs once per row.
class CommonDialogTest : public QObject {
    Q_OBJECT
private slots:
    void filterTextBecomesPairs();
    void filterIndexSelectsAPair_data();
    void filterIndexSelectsAPair();
    void initialFileNameIsCutToTheBuffer_data();
    void initialFileNameIsCutToTheBuffer();
    void openSetsClassicFileNameAndTitle();
    void cancelOrFailureKeepsFileName();
    void colourResults_data();
    void colourResults();
    void customColoursAreTheWheel();
    void realOpenDialogAppendsDefaultExt();
    void realSaveDialogAnswersANewFile();
    void realColourDialogStartsOnBlackWithTheWheel();
    void browseForFolderAnswers_data();
    void browseForFolderAnswers();
};

void CommonDialogTest::filterTextBecomesPairs()
{
    // The text splits at "|" into alternating descriptions and pattern lists. Commas and
    // parentheses inside a description stay as they are; only the pattern part is split further,
    // at ";".
    const auto pairs = ParseDialogFilter("Executables (*.exe, *.com)|*.EXE;*.COM|Batch files "
                                         "(*.bat)|*.bat|Shortcuts (*.pif,*.lnk)|*.pif;*.lnk");
    QCOMPARE(pairs.size(), 3);
    QCOMPARE(pairs[0].description, QString("Executables (*.exe, *.com)"));
    QCOMPARE(pairs[0].patterns, QStringList({"*.EXE", "*.COM"}));
    QCOMPARE(pairs[1].patterns, QStringList({"*.bat"}));
    QCOMPARE(pairs[2].description, QString("Shortcuts (*.pif,*.lnk)"));
    QCOMPARE(pairs[2].patterns, QStringList({"*.pif", "*.lnk"}));
    // The patterns are added in parentheses of their own even where the description already ends
    // in some, because Qt takes a filter's patterns from the last pair.
    QCOMPARE(NameFilters(pairs),
             QStringList({"Executables (*.exe, *.com) (*.EXE *.COM)", "Batch files (*.bat) (*.bat)",
                          "Shortcuts (*.pif,*.lnk) (*.pif *.lnk)"}));

    // A trailing "|" adds no pair; "*.*" matches names without a dot as well.
    QCOMPARE(ParseDialogFilter("Bitmaps|*.BMP;*.RLE|JPEG|*.JPG|").size(), 2);
    QCOMPARE(NameFilters(ParseDialogFilter("All files|*.*")), QStringList({"All files (*)"}));
    QVERIFY(ParseDialogFilter("").isEmpty());
    // A description whose pattern part is empty gives no pair at all, rather than a pair that
    // matches nothing.
    QVERIFY(ParseDialogFilter("Nothing to match|").isEmpty());
}

void CommonDialogTest::filterIndexSelectsAPair_data()
{
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<int>("selected");
    // FilterIndex counts from 1 and the request from 0, so 3 becomes 2. With three pairs, a value
    // outside 1..3 falls back to the first pair.
    QTest::newRow("first") << 1 << 0;
    QTest::newRow("third") << 3 << 2;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("past the end") << 4 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void CommonDialogTest::filterIndexSelectsAPair()
{
    QFETCH(int, filterIndex);
    QFETCH(int, selected);
    Sandbox sb;
    Script script;
    clsCommonDialog cd(script);
    cd.Filter = "A|*.a|B|*.b|C|*.c";
    cd.FilterIndex = filterIndex;
    cd.ShowOpen();
    // Checked before the optional is read: without a request, the next lines would dereference an
    // empty value.
    QVERIFY(script.fileAsked);
    QCOMPARE(script.fileAsked->filterIndex, selected);
    // The index only preselects; the other pairs are still offered.
    QCOMPARE(script.fileAsked->nameFilters.size(), 3);
}

void CommonDialogTest::initialFileNameIsCutToTheBuffer_data()
{
    QTest::addColumn<int>("maxFileSize");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("given");
    // The buffer size counts the terminator, so a size of n holds n - 1 characters. A size of 0 or
    // less stands for 255: 300 characters are cut to 254, while a size of 10 keeps 9.
    QTest::newRow("0 means 255") << 0 << 300 << 254;
    QTest::newRow("negative means 255") << -7 << 255 << 254;
    QTest::newRow("fits in 255") << 0 << 254 << 254;
    QTest::newRow("small buffer") << 10 << 40 << 9;
    QTest::newRow("large buffer") << 1000 << 300 << 300;
    // 1 - 1 leaves room for no characters, so the dialog starts with an empty name.
    QTest::newRow("one character holds nothing") << 1 << 5 << 0;
}

void CommonDialogTest::initialFileNameIsCutToTheBuffer()
{
    QFETCH(int, maxFileSize);
    QFETCH(int, length);
    QFETCH(int, given);
    Sandbox sb;
    Script script;
    clsCommonDialog cd(script);
    cd.MaxFileSize = maxFileSize;
    cd.FileName = QString(length, 'N');
    cd.ShowOpen();
    // Only the request carries the cut text; the check after it shows that the cut is not written
    // back to FileName.
    QCOMPARE(script.fileAsked->fileName, QString(given, 'N'));
    // A cancelled dialog leaves the caller's text as it was.
    QCOMPARE(cd.FileName.size(), length);
}

void CommonDialogTest::openSetsClassicFileNameAndTitle()
{
    Sandbox sb;
    // The mixed-case name on disk matters: the folder given below is upper-cased and must still be
    // found on a case-sensitive file system.
    sb.makeFolder("Sounds");
    sb.makeFile("Sounds/Ding.wav");
    Script script;
    // The window side answers with a host path; turning it into a classic name is the work of
    // clsCommonDialog.
    script.fileAnswer = {1, 0, sb.host("Sounds/Ding.wav")};
    clsCommonDialog cd(script);
    cd.DialogTitle = "Choose Wave file";
    cd.Filter = "Windows waveform (*.wav)|*.WAV";
    cd.flags = 4100;
    cd.InitDir = "C:\\SOUNDS";        // upper-cased, as the callers pass folders
    cd.FileName = "C:\\SOUNDS\\OLD.WAV";
    cd.DefaultExt = ".wav";
    cd.ShowOpen();

    const FileDialogRequest& asked = *script.fileAsked;
    QVERIFY(!asked.save);
    QCOMPARE(asked.title, QString("Choose Wave file"));
    QCOMPARE(asked.flags, 4100);
    QCOMPARE(asked.initDir, sb.host("Sounds"));
    // The file does not exist, so only its folder takes the case found on disk; "OLD.WAV" keeps
    // the caller's spelling.
    QCOMPARE(asked.fileName, sb.host("Sounds/OLD.WAV"));
    // The leading dot of ".wav" is dropped, so callers may write the extension either way.
    QCOMPARE(asked.defaultExt, QString("wav"));

    QCOMPARE(cd.APIReturn(), 1);
    QVERIFY(!cd.Cancelled);
    // The host path comes back as a drive path in its on-disk case, and FileTitle is the last part
    // of it.
    QCOMPARE(cd.FileName, QString("C:\\Sounds\\Ding.wav"));
    QCOMPARE(cd.FileTitle, QString("Ding.wav"));

    // Without InitDir the dialog starts in the current folder.
    platform::fs::setCurrentFolder("C:\\PROG");
    // A fresh instance has no InitDir of its own, so nothing left from the first dialog can hide
    // the fallback to the current folder.
    clsCommonDialog again(script);
    again.ShowSave();
    QVERIFY(script.fileAsked->save);
    QCOMPARE(script.fileAsked->initDir, sb.host("PROG"));
}

void CommonDialogTest::cancelOrFailureKeepsFileName()
{
    Sandbox sb;
    Script script;
    clsCommonDialog cd(script);
    cd.FileName = "C:\\KEEP.TXT";
    cd.FileTitle = "KEEP.TXT";

    cd.ShowOpen();   // the script cancels
    // File dialogs report a cancel here without the test setting CancelError; the colour dialog
    // behaves differently, see colourResults_data.
    QVERIFY(cd.Cancelled);
    QCOMPARE(cd.APIReturn(), 0);
    QCOMPARE(cd.FileName, QString("C:\\KEEP.TXT"));

    // A file outside every drive has no classic name: a failure, not a choice.
    script.fileAnswer = {1, 0, QString("/var/nowhere/outside.txt")};
    // With C: as the only drive, no drive root contains /var/nowhere, so the path cannot be
    // expressed as a drive path.
    platform::fs::setDriveTable(QString("C=%1/c").arg(sb.dir.path()));
    cd.ShowOpen();
    QVERIFY(cd.Cancelled);
    QCOMPARE(cd.FileName, QString("C:\\KEEP.TXT"));
    // The answer itself carried result 1 and error 0; this code is set when the path fails to map,
    // and the name from before the call survives.
    QCOMPARE(cd.ExtendedError(), fnerr::InvalidFileName);

    // The next dialog starts from a clean slate.
    script.fileAnswer = {1, 0, sb.host("PROG/vn")};
    cd.ShowOpen();
    QVERIFY(!cd.Cancelled);
    // The error of the previous call must not linger, otherwise a good choice would still look
    // like a failure.
    QCOMPARE(cd.ExtendedError(), 0);
    QCOMPARE(cd.FileName, QString("C:\\PROG\\vn"));

    // A runner that throws ends the call as cancelled.
    BrokenDialogs failing;
    clsCommonDialog broken(failing);
    broken.ShowSave();
    QVERIFY(broken.Cancelled);
}

void CommonDialogTest::colourResults_data()
{
    QTest::addColumn<bool>("cancelError");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<int>("extendedError");
    // A cancelled colour dialog sets Cancelled only when CancelError is on. Without it the caller
    // sees Cancelled false and an unchanged Color, and has to look at APIReturn to notice.
    QTest::newRow("cancelled, no CancelError") << false << 0 << false << 0u << 0;
    QTest::newRow("cancelled with CancelError") << true << 0 << true << 0u << 0;
    QTest::newRow("chosen") << false << 1 << false << uint(rgb(1, 2, 3)) << 0;
    QTest::newRow("chosen with CancelError") << true << 1 << false << uint(rgb(1, 2, 3)) << 0;
    // A result other than 0 or 1 is a failure: the extended error is passed on, Color stays as it
    // was, and Cancelled stays false even with CancelError on.
    QTest::newRow("failed") << true << 7 << false << 0u << 0xFFFF;
}

void CommonDialogTest::colourResults()
{
    QFETCH(bool, cancelError);
    QFETCH(int, result);
    QFETCH(bool, cancelled);
    QFETCH(uint, colour);
    QFETCH(int, extendedError);
    Script script;
    // Error and colour are the same in each row, so the rows also prove that the error is ignored
    // for results 0 and 1 and that the colour is taken only for result 1.
    script.colourAnswer = {result, 0xFFFF, rgb(1, 2, 3)};
    clsCommonDialog cd(script);
    cd.CancelError = cancelError;
    cd.Cancelled = true;   // reset by every call
    cd.ShowColor();
    QCOMPARE(script.colourAsked->color, 0u);   // a fresh instance starts on black
    QCOMPARE(cd.Action(), 3);
    QCOMPARE(cd.APIReturn(), result);
    QCOMPARE(cd.Cancelled, cancelled);
    QCOMPARE(uint(cd.Color), colour);
    QCOMPARE(cd.ExtendedError(), extendedError);
}

void CommonDialogTest::customColoursAreTheWheel()
{
    // Compared as a whole, so the order counts as well as the values; the real dialog test below
    // relies on entries 0 and 1.
    const Colours wheel = {
        rgb(255, 0, 0),   rgb(255, 64, 0),  rgb(255, 128, 0), rgb(255, 191, 0),
        rgb(255, 255, 0), rgb(191, 255, 0), rgb(128, 255, 0), rgb(64, 255, 0),
        rgb(0, 255, 255), rgb(0, 191, 255), rgb(0, 128, 255), rgb(0, 64, 255),
        rgb(64, 0, 255),  rgb(128, 0, 255), rgb(191, 0, 255), rgb(255, 0, 255)};
    Script script;
    clsCommonDialog cd(script);
    QVERIFY(cd.CustomColours() == wheel);
    cd.Color = rgb(9, 9, 9);
    cd.flags = 3;
    cd.ShowColor();
    // The wheel travels with each request, while Color and flags are whatever the caller set
    // before the call.
    QVERIFY(script.colourAsked->customColours == wheel);
    QCOMPARE(script.colourAsked->color, rgb(9, 9, 9));
    QCOMPARE(script.colourAsked->flags, 3);
}

void CommonDialogTest::realOpenDialogAppendsDefaultExt()
{
    Sandbox sb;
    sb.makeFolder("Sounds");
    sb.makeFile("Sounds/ding.wav");
    sb.makeFile("Sounds/ding.txt");
    OpenerUi qt;
    clsCommonDialog cd(qt);
    cd.Filter = "Windows waveform (*.wav)|*.WAV";
    cd.flags = 4100;
    cd.InitDir = "C:\\SOUNDS";
    cd.DefaultExt = "wav";
    // Captured by reference below, which is sound because ShowOpen does not return until the
    // dialog has closed.
    QStringList shownFilters;
    whenOpen<QFileDialog>([&](QFileDialog* d) {
        shownFilters = d->nameFilters();
        // "fileNameEdit" is the object name inside Qt's own file dialog. A native dialog has no
        // such child, and findChild would return null.
        d->findChild<QLineEdit*>("fileNameEdit")->setText("ding");
        // Called by name because accept is protected in QFileDialog; on the same thread the call
        // runs at once.
        QMetaObject::invokeMethod(d, "accept");
    });
    cd.ShowOpen();
    // A complaint from the dialog, such as a file not found, would have been closed by the timer
    // and would show up here.
    QCOMPARE(strayBoxes, QStringList());
    QCOMPARE(shownFilters, QStringList({"Windows waveform (*.wav) (*.WAV)"}));
    QVERIFY(!cd.Cancelled);
    // "ding" was typed without an extension. Both ding.wav and ding.txt exist, so the result shows
    // that DefaultExt made the choice.
    QCOMPARE(cd.FileName, QString("C:\\Sounds\\ding.wav"));
    QCOMPARE(cd.FileTitle, QString("ding.wav"));

    // Cancelled by the user.
    whenOpen<QFileDialog>([](QFileDialog* d) { d->reject(); });
    cd.ShowOpen();
    QVERIFY(cd.Cancelled);
    // Cancelling leaves the name from the first dialog in place.
    QCOMPARE(cd.FileName, QString("C:\\Sounds\\ding.wav"));
}

void CommonDialogTest::realSaveDialogAnswersANewFile()
{
    Sandbox sb;
    sb.makeFolder("Out");
    OpenerUi qt;
    clsCommonDialog cd(qt);
    cd.InitDir = "C:\\OUT";
    cd.DefaultExt = "bmp";
    // No folder and no extension: the folder comes from InitDir, and the extension is added only
    // on accept, so the edit field still shows the bare name.
    cd.FileName = "picture";
    QString offered;
    whenOpen<QFileDialog>([&](QFileDialog* d) {
        offered = d->findChild<QLineEdit*>("fileNameEdit")->text();
        QMetaObject::invokeMethod(d, "accept");
    });
    cd.ShowSave();
    QCOMPARE(strayBoxes, QStringList());
    QCOMPARE(offered, QString("picture"));
    QVERIFY(!cd.Cancelled);
    // The file does not exist yet, but its name still maps back to the drive, with the folder in
    // its on-disk case.
    QCOMPARE(cd.FileName, QString("C:\\Out\\picture.bmp"));
}

void CommonDialogTest::realColourDialogStartsOnBlackWithTheWheel()
{
    QColor start;
    QColor custom1;
    whenOpen<QColorDialog>([&](QColorDialog* d) {
        start = d->currentColor();
        // Read while the dialog is open, because Qt keeps the custom colours in one table for the
        // whole process and other dialogs may change it.
        custom1 = QColorDialog::customColor(1);
        // Alters Qt's shared table only. CustomColours() must still begin with red afterwards, and
        // the next dialog must fill the table again.
        QColorDialog::setCustomColor(0, Qt::darkGreen);   // the user's change
        d->setCurrentColor(QColor(10, 20, 30));
        QMetaObject::invokeMethod(d, "accept");
    });
    OpenerUi qt;
    clsCommonDialog cd(qt);
    cd.ShowColor();
    QCOMPARE(start, QColor(0, 0, 0));
    QCOMPARE(custom1, QColor(255, 64, 0));
    QVERIFY(!cd.Cancelled);
    QCOMPARE(cd.Color, rgb(10, 20, 30));
    QCOMPARE(cd.CustomColours()[0], rgb(255, 0, 0));

    // The next dialog gets the wheel again and starts on Color.
    QColor custom0;
    whenOpen<QColorDialog>([&](QColorDialog* d) {
        custom0 = QColorDialog::customColor(0);
        start = d->currentColor();
        d->reject();
    });
    cd.ShowColor();
    QCOMPARE(custom0, QColor(255, 0, 0));
    QCOMPARE(start, QColor(10, 20, 30));
    // Cancelled without CancelError, so the flag stays false and Color keeps the earlier choice.
    QVERIFY(!cd.Cancelled);
    QCOMPARE(cd.Color, rgb(10, 20, 30));
}

void CommonDialogTest::browseForFolderAnswers_data()
{
    QTest::addColumn<QString>("picked");   // below the sandbox's drive C:, "-" for cancel
    QTest::addColumn<QString>("answer");
    QTest::newRow("folder") << "Docs" << "C:\\Docs";
    // The slash at the end is dropped for a folder, whereas the root row keeps its backslash,
    // since "C:" alone would not name the root folder.
    QTest::newRow("trailing slash") << "Docs/" << "C:\\Docs";
    QTest::newRow("root") << "" << "C:\\";
    QTest::newRow("cancelled") << "-" << "";
}

void CommonDialogTest::browseForFolderAnswers()
{
    QFETCH(QString, picked);
    QFETCH(QString, answer);
    Sandbox sb;
    sb.makeFolder("Docs");
    QString title;
    // The picker is passed in as a callable, so no real dialog opens here; it receives the title
    // and returns a host path.
    const QString answered = BrowseForFolder(nullptr, "Locate new Fast Folder:",
                                             [&](QWidget*, const QString& t) {
                                                 title = t;
                                                 // An empty string means cancel. Picking the root is
                                                 // different: it returns the host folder of C:, which
                                                 // is not empty.
                                                 return picked == "-" ? QString()
                                                                      : sb.host(picked);
                                             });
    QCOMPARE(title, QString("Locate new Fast Folder:"));
    QCOMPARE(answered, answer);
}

// Supplies main with a QApplication, which the real dialogs need. The moc file is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(CommonDialogTest)
#include "CommonDialogTest.moc"
