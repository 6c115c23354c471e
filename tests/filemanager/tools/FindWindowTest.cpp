// The "Find files" window offscreen: its defaults, a search that lists its hits and
// lands in the history, Stop and closing during a search, Ctrl+Backspace in "Look in:",
// and the File menu's Move to.
#include "MainWindowFixture.h"
#include "ScriptedPort.h"
#include "Sandbox.h"

#include "CRegSettings.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "tools/find/ui/Find.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemModel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Each test gets its own sandbox, state, scripted answers and window. The constructor's body runs
// when the members, the window among them, already exist, so the files and both panels are
// prepared afterwards and a test then calls Load() to fill the window. Searches go on in the event
// loop: after StartClick() a test either waits with QTRY_VERIFY or acts at once, while the search
// is still running.
class FindWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication("vn_find_window_tests"); }
    FindWindowTest()
    {
        st.Ui = &ui;
        ListAllByName(st, true);
        PlainGrid(st);
        sb.makeFolder("W/a");
        sb.makeFile("W/one.txt", "1");
        sb.makeFile("W/a/two.txt", "22");
        sb.makeFile("W/a/other.doc", "333");
        // Panel 1 is the one the window works with: "Look in:" starts with its path, and MoveTo()
        // changes that path.
        st.Panel[1].PanelPath = "C:\\W\\";
        ReadPanel(st, 1);
        st.Panel[2].PanelPath = "C:\\";
        ReadPanel(st, 2);
        // The window lives on the stack here, not as the program's self-deleting one.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // The lookup goes by object name and type, and findChild gives null if either differs, so the
    // names used in these tests have to match those set in the window.
    template <class T> T* child(const char* name) { return w.findChild<T*>(name); }
    // Reads the model and not the view, so rows scrolled out of sight are included, in list order.
    QStringList lines()
    {
        QStringList out;
        const QAbstractItemModel* m = child<QListView>("List1")->model();
        for (int i = 0; i < m->rowCount(); ++i)
            out << m->index(i, 0).data().toString();
        return out;
    }

    // The order of these members matters: st is made from sb, and w from ui and st. Destruction
    // runs backwards, so the window goes before what it was built from.
    Sandbox sb;
    VnState st = sb.state();
    ScriptedUi ui;
    Find w{ui, st.S, st.TitleBarColour, std::make_unique<ActivePanelsForFind>(st), nullptr};
};

TEST_F(FindWindowTest, OpensWithItsDefaults)
{
    w.Load();
    EXPECT_EQ(w.windowTitle(), "Find files");
    EXPECT_EQ(child<QComboBox>("FileSpec")->currentText(), "*.*");
    // The pattern starts out selected, so the first key typed replaces it.
    EXPECT_EQ(child<QComboBox>("FileSpec")->lineEdit()->selectedText(), "*.*");
    EXPECT_TRUE(child<QCheckBox>("IncludeHidden")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("BiggerThan")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("NewerThan")->isChecked());
    EXPECT_EQ(child<QLineEdit>("SizeSpec")->text(), "0");
    EXPECT_EQ(child<QLineEdit>("DateSpec")->text(), DefaultDateText());
    EXPECT_EQ(child<QComboBox>("LookIn")->currentText(), "C:\\W\\");
    EXPECT_EQ(child<QPushButton>("Start")->text(), "Start");
    EXPECT_EQ(child<QLabel>("FileNumber")->text(), "Files found:");
    EXPECT_FALSE(child<QLabel>("FileNumber")->isEnabled());
    EXPECT_EQ(child<QLabel>("Bytes")->text(), "bytes");
    // The unit follows the number while it is edited: 0 gave "bytes" above, 1 gives "byte".
    child<QLineEdit>("SizeSpec")->setText("1");
    EXPECT_EQ(child<QLabel>("Bytes")->text(), "byte");
}

TEST_F(FindWindowTest, EnterSearchesListsTheHitsAndRecordsThePattern)
{
    w.Load();
    auto* spec = child<QComboBox>("FileSpec");
    // Without the selection the typed keys would be inserted into "*.*" instead of replacing it.
    spec->lineEdit()->selectAll();
    QTest::keyClicks(spec->lineEdit(), "*.txt");
    QTest::keyClick(spec->lineEdit(), Qt::Key_Return);
    // The key press only starts the search. It is still running when keyClick returns, and the
    // wait below lets it finish.
    EXPECT_TRUE(w.searching());
    EXPECT_EQ(child<QPushButton>("Start")->text(), "Stop");
    QTRY_VERIFY(!w.searching());
    EXPECT_EQ(w.windowTitle(), "Find files");
    EXPECT_EQ(child<QPushButton>("Start")->text(), "Start");
    // A folder's own files come before those of its subfolders, and other.doc is left out by the
    // pattern.
    EXPECT_EQ(lines(), QStringList({"C:\\W\\one.txt   1 byte", "C:\\W\\a\\two.txt   2 bytes"}));
    // The total covers the hits only: 1 + 2 = 3 bytes, without the 3 bytes of other.doc.
    EXPECT_EQ(child<QLabel>("FileNumber")->text(), "2 files found, 3 bytes used");
    // The store is reopened before it is read, so the history has to outlast the session that
    // wrote it.
    sb.reopenStore();
    CRegSettings r;
    EXPECT_EQ(r.GetSetting("CurrentVersion\\Explorer\\Doc Find Spec MRU", "a", ""), "*.txt");
    // The pattern sits under a letter and MRUList holds the order of the letters, so a single
    // pattern gives just "a".
    EXPECT_EQ(r.GetSetting("CurrentVersion\\Explorer\\Doc Find Spec MRU", "MRUList", ""), "a");
}

TEST_F(FindWindowTest, StopAndClosingDuringASearchLeaveItIdleAndOpen)
{
    // 200 branches of two levels give the walk enough to do that it is still under way when it is
    // stopped.
    for (int i = 0; i < 200; ++i)
        sb.makeFolder(QString("W/many/f%1/g").arg(i));
    w.Load();
    w.StartClick();
    ASSERT_TRUE(w.searching());
    // StartClick() serves both captions of the button: during a search it stops it. The state is
    // checked without running the event loop, so stopping has to take effect within the call.
    w.StartClick();
    EXPECT_FALSE(w.searching());
    EXPECT_EQ(w.windowTitle(), "Find files");
    EXPECT_EQ(child<QPushButton>("Start")->text(), "Start");
    EXPECT_TRUE(child<QComboBox>("FileSpec")->isEnabled());

    w.StartClick();
    ASSERT_TRUE(w.searching());
    // Closing during a search only stops it. The close itself is refused, so close() returns false
    // and the window stays.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.searching());
    // Nothing of the stopped walk arrives afterwards.
    const QStringList now = lines();
    // Runs the event loop for a while, so that anything still queued by the stopped walk would
    // reach the list.
    QTest::qWait(100);
    EXPECT_EQ(lines(), now);
}

TEST_F(FindWindowTest, TheListHoldsEveryHitOnceAfterStopAndAfterAFinishedWalk)
{
    QStringList all;
    for (int d = 0; d < 40; ++d)
        for (int f = 0; f < 50; ++f) {
            const QString name = QString("W/many/d%1/f%2.dat").arg(d).arg(f);
            // The folder is made once, before the first of its 50 files.
            if (f == 0)
                sb.makeFolder(QString("W/many/d%1").arg(d));
            sb.makeFile(name, "");
            // Builds the line the list should show: "W/many/d0/f0.dat" becomes
            // "C:\W\many\d0\f0.dat   0 bytes".
            all << "C:\\" + QString(name).replace('/', '\\') + "   0 bytes";
        }
    // Both sides are sorted before they are compared, so this test doesn't depend on the order of
    // the walk.
    all.sort();
    w.Load();
    child<QComboBox>("FileSpec")->setEditText("*.dat");
    child<QComboBox>("LookIn")->setEditText("C:\\W\\many\\");
    // removeDuplicates() returns how many entries it took out, so 0 means that no line occurs
    // twice. The list is passed by value and the caller's copy keeps its order.
    const auto once = [](QStringList l) {
        l.sort();
        return l.removeDuplicates() == 0;
    };
    const auto finish = [&] {
        // 2000 files may take longer than the five seconds QTRY_VERIFY allows by default.
        QTRY_VERIFY_WITH_TIMEOUT(!w.searching(), 20000);
        QStringList l = lines();
        EXPECT_TRUE(once(l));
        l.sort();
        EXPECT_EQ(l, all);
    };
    // Stopped at once, then started again: nothing of the stopped walk comes in between.
    w.StartClick();
    w.StartClick();
    EXPECT_FALSE(w.searching());
    w.StartClick();
    finish();
    // Stopped once something is listed: what is listed is listed once.
    w.StartClick();
    // The wait ends with the first hit or with the end of the walk. If the walk has already ended,
    // the click below is skipped, since it would start a new search.
    QTRY_VERIFY(!lines().isEmpty() || !w.searching());
    if (w.searching())
        w.StartClick();
    EXPECT_FALSE(w.searching());
    const QStringList stopped = lines();
    EXPECT_TRUE(once(stopped));
    for (const QString& l : stopped)
        EXPECT_TRUE(all.contains(l)) << l.toStdString();
    w.StartClick();
    finish();
    // 40 folders of 50 empty files: the repeated searches must not add to the count.
    EXPECT_EQ(child<QLabel>("FileNumber")->text(), FindSummary(2000, 0));
}

TEST_F(FindWindowTest, TheListScrollsToItsWidestLineWhereverItIs)
{
    // Rows of one size: the widest line, found in the middle of the walk, sets their width.
    const QString longName = QString(120, 'w') + ".txt";
    sb.makeFile("W/a/" + longName, "");
    // "z" is walked after "a", so a short line follows the widest one and must not narrow the rows
    // again.
    sb.makeFolder("W/z");
    sb.makeFile("W/z/short.txt", "");
    w.Load();
    w.show();
    w.StartClick();
    QTRY_VERIFY(!w.searching());
    auto* list = child<QListView>("List1");
    // Lets the pending layout run, so that the scroll bar's range is up to date.
    QCoreApplication::processEvents();
    const int widest = list->fontMetrics().horizontalAdvance(ResultLine("C:\\W\\a\\" + longName, 0));
    // The scroll bar's maximum plus the visible width is the full width that can be reached: a
    // maximum of 700 with 300 visible shows 1000 pixels.
    EXPECT_GE(list->horizontalScrollBar()->maximum() + list->viewport()->width(), widest);
}

TEST_F(FindWindowTest, ThePatternListOpensWithTheHistory)
{
    RecordFindPattern("*.doc");
    RecordFindPattern("*.TXT");
    // Counts as the same pattern as "*.TXT": it takes that entry's place, moves to the front and
    // keeps its blanks.
    RecordFindPattern(" *.txt ");
    w.Load();
    auto* spec = child<QComboBox>("FileSpec");
    spec->showPopup();
    QStringList items;
    for (int i = 0; i < spec->count(); ++i)
        items << spec->itemText(i);
    spec->hidePopup();
    // Most recent first, each pattern once whatever its case and blanks.
    EXPECT_EQ(items, QStringList({" *.txt ", "*.doc"}));
    // Filling the list must not change the pattern in the edit field.
    EXPECT_EQ(spec->currentText(), "*.*");
}

TEST_F(FindWindowTest, CtrlBackspaceInLookInTakesOneFolderLevel)
{
    w.Load();
    auto* look = child<QComboBox>("LookIn");
    look->setEditText("C:\\W\\A\\");
    QTest::keyClick(look->lineEdit(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(look->currentText(), "C:\\W\\");
    // 5 is the length of "C:\W\", so the cursor stands at the end and the next Ctrl+Backspace can
    // follow.
    EXPECT_EQ(look->lineEdit()->cursorPosition(), 5);
}

TEST_F(FindWindowTest, MoveToPutsThePanelOnTheHit)
{
    w.Load();
    w.StartClick();
    QTRY_VERIFY(!w.searching());
    auto* list = child<QListView>("List1");
    // Matches the start of the line because the size follows the path. The -1 asks for every
    // match, so the check for exactly one means something.
    const QModelIndexList hit = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                     "C:\\W\\a\\two.txt", -1, Qt::MatchStartsWith);
    ASSERT_EQ(hit.size(), 1);
    list->setCurrentIndex(hit[0]);
    w.MoveTo();
    // The panel shows the folder as "A" although the hit's line has "a", while the file's caption
    // keeps its lower case.
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\W\\A\\");
    EXPECT_EQ(SlotCaption(st, 1, st.Panel[1].CursorSlot), "two.txt");
}

} // namespace
