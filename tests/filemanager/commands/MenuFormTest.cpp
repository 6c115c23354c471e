// The drop-downs on the real main window (offscreen): how one is built (items, separators,
// heights, the highlight frame, its place), its keys, the mouse on it, and how it closes by
// itself once the pointer has left it and its title.
#include "MainWindowFixture.h"

#include "commands/CommandTable.h"
#include "commands/ui/MenuController.h"
#include "commands/ui/MenuForm.h"
#include "startup/ui/Form1.h"

#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {

class MenuFormTest : public MainWindowFixture {
protected:
    static void SetUpTestSuite() { EnsureApplication("vn_menu_form_tests"); }
    MenuFormTest()
    {
        sb.makeFolder("WORK/SUB");
        sb.makeFile("WORK/alpha.txt");
        openWindow("C:\\WORK");
        st.S.PlaySound = false;
        st.S.MenuAnimation = false;
        st.S.SlideMenu = false;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    MenuForm* open(int n, int panel = 0)
    {
        form->showMenu(n, panel);
        return form->menus()->openForm();
    }
    MenuForm* current() { return form->menus()->openForm(); }
    // A pointer move as the window system reports it, without buttons.
    static void moveOver(QWidget* w, QPoint at)
    {
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    QLabel* title(int n) { return form->findChild<QLabel*>(QString("Menu%1").arg(n)); }
    // Lets deferred closing and deletion happen.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

TEST_F(MenuFormTest, TheFileMenuIsBuiltBelowItsTitle)
{
    for (const char* animation : {"No", "Yes"}) {
        st.S.MenuAnimation.setText(animation);
        MenuForm* m = open(1);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->itemCount(), 11);
        EXPECT_EQ(m->item(1)->text(), "View");
        EXPECT_EQ(m->item(11)->text(), "Exit");
        EXPECT_EQ(st.Keys.Menus.OpenMenu, 1);
        EXPECT_TRUE(st.Keys.Menus.MenuMode);
        EXPECT_FALSE(st.busy());

        const int h = m->itemHeight();
        EXPECT_EQ(h, m->item(1)->height() + 3);
        EXPECT_EQ(m->height(), h * 11 + 8);
        // The items hang from the bottom edge, one item height apart.
        for (int i = 1; i <= 11; ++i)
            EXPECT_EQ(m->item(i)->y(), m->height() - 2 - h * (11 - i + 1)) << animation << " " << i;
        // Every caption fits.
        for (int i = 1; i <= 11; ++i)
            EXPECT_LE(m->item(i)->geometry().right() + 3, m->width() - 1) << i;
        // One separator, above "Exit".
        EXPECT_EQ(m->separatorTops(), std::vector<int>{m->item(11)->y() - 2});
        // Raised frame around the first item.
        const QLabel* first = m->item(1);
        EXPECT_EQ(m->highlightFrame(), QRect(QPoint(first->x() - 3, first->y()),
                                             QPoint(first->x() + first->width() + 3, first->y() + h - 3)));
        EXPECT_FALSE(m->pressedLook());
        // Top-left at the title's left edge, a pixel above its bottom.
        const QLabel* t = title(1);
        EXPECT_EQ(m->pos(), t->mapToGlobal(QPoint(0, t->height() - 1)));
        m->closeMenu();
        settle();
        EXPECT_EQ(current(), nullptr);
        EXPECT_EQ(st.Keys.Menus.OpenMenu, 0);
        EXPECT_FALSE(st.Keys.Menus.MenuMode);
    }
}

TEST_F(MenuFormTest, OpeningAndKeysPlayTheMenuSounds)
{
    platform::sound::setMuted(true);
    st.S.PlaySound = true;
    const struct {
        const char* animation;
        const char* sound;
    } cases[] = {{"Yes", "event:MenuPopup"}, {"No", "event:MenuCommand"}};
    for (const auto& c : cases) {
        st.S.MenuAnimation.setText(c.animation);
        platform::sound::clearRecentRequests();
        MenuForm* m = open(2);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(platform::sound::recentRequests(), QStringList{c.sound}) << c.animation;
        QTest::keyClick(m, Qt::Key_Down);
        QTest::keyClick(m, Qt::Key_Escape);
        settle();
        EXPECT_EQ(platform::sound::recentRequests(),
                  QStringList({c.sound, "event:MenuCommand", "event:MenuCommand"}));
    }
}

TEST_F(MenuFormTest, KeysMoveTheHighlightAcrossItemsAndMenus)
{
    st.Keys.MenuHighlight = 11;   // as Esc on the main window asks
    MenuForm* m = open(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->highlightFrame().top(), m->item(11)->y());
    QTest::keyClick(m, Qt::Key_Down);
    EXPECT_EQ(st.Keys.MenuHighlight, 1);
    QTest::keyClick(m, Qt::Key_Up);
    EXPECT_EQ(st.Keys.MenuHighlight, 11);
    QTest::keyClick(m, Qt::Key_P);
    EXPECT_EQ(st.Keys.MenuHighlight, 9);   // Properties: the first P after the wrap
    QTest::keyClick(m, Qt::Key_D);
    EXPECT_EQ(st.Keys.MenuHighlight, 6);
    QTest::keyClick(m, Qt::Key_D);   // no other D: stays
    EXPECT_EQ(st.Keys.MenuHighlight, 6);
    EXPECT_EQ(m->highlightFrame().top(), m->item(6)->y());

    // Left and Right go to the neighbouring menus, wrapping.
    QTest::keyClick(m, Qt::Key_Left);
    settle();
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->menu(), 6);
    EXPECT_EQ(QCursor::pos(), title(6)->mapToGlobal(title(6)->rect().center()));
    QTest::keyClick(current(), Qt::Key_Right);
    settle();
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->menu(), 1);
    // Esc closes.
    QTest::keyClick(current(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(current(), nullptr);
}

TEST_F(MenuFormTest, EnterRunsTheHighlightedItemAfterClosing)
{
    st.S.Sort.setText("Date");
    MenuForm* m = open(8, 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->item(4)->text(), "||| Sort by date");
    // The mark stands left of the caption; the frame starts at the caption.
    const int mark = m->item(4)->fontMetrics().horizontalAdvance(kSortMark);
    EXPECT_EQ(m->item(4)->x() + mark, m->item(1)->x());
    QTest::keyClick(m, Qt::Key_Down);
    QTest::keyClick(m, Qt::Key_Down);
    QTest::keyClick(m, Qt::Key_Down);
    EXPECT_EQ(m->highlightFrame().left(), m->item(1)->x() - 3);
    QTest::keyClick(m, Qt::Key_Up);
    QTest::keyClick(m, Qt::Key_Up);   // "Sort by type"
    QTest::keyClick(m, Qt::Key_Return);
    settle();
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(st.S.Sort.text(), "Extension");
}

TEST_F(MenuFormTest, TheMouseChoosesPressedItemsAndReleasesOnTheBackground)
{
    st.S.ReverseSort = false;
    MenuForm* m = open(8, 2);
    ASSERT_NE(m, nullptr);
    // Moving over an item highlights it.
    moveOver(m, m->item(3)->geometry().center());
    EXPECT_EQ(st.Keys.MenuHighlight, 3);
    // Pressing an item shows it pressed and holds the main window.
    QTest::mousePress(m, Qt::LeftButton, {}, m->item(2)->geometry().center());
    EXPECT_TRUE(m->pressedLook());
    EXPECT_FALSE(form->isEnabled());
    // Released below the last item: the last item ("Reverse") runs.
    QTest::mouseRelease(m, Qt::LeftButton, {}, QPoint(m->width() / 2, m->height() - 2));
    settle();
    EXPECT_EQ(current(), nullptr);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(st.S.ReverseSort);
}

TEST_F(MenuFormTest, ItClosesWhenThePointerLeavesItAndItsTitle)
{
    MenuForm* m = open(1);
    ASSERT_NE(m, nullptr);
    // Over the drop-down, then over its title: it stays.
    QCursor::setPos(m->geometry().center());
    QTest::qWait(150);
    EXPECT_EQ(current(), m);
    QCursor::setPos(title(1)->mapToGlobal(QPoint(1, 1)));
    QTest::qWait(150);
    EXPECT_EQ(current(), m);
    // Elsewhere: gone at one of the ticks of its 50 ms timer.
    QCursor::setPos(form->mapToGlobal(QPoint(form->width() / 2, form->height() - 5)));
    QTRY_COMPARE(current(), nullptr);
    EXPECT_EQ(st.Keys.Menus.OpenMenu, 0);
    EXPECT_EQ(st.Keys.MenuHighlight, 0);
}

TEST_F(MenuFormTest, ClosingMovesThePointerOffTheTitle)
{
    MenuForm* m = open(2);
    ASSERT_NE(m, nullptr);
    const QPoint inside = title(2)->mapToGlobal(title(2)->rect().center());
    QCursor::setPos(inside);
    QTest::keyClick(m, Qt::Key_Escape);
    settle();
    EXPECT_EQ(QCursor::pos(), inside - QPoint(0, 14));
}

TEST_F(MenuFormTest, TitlesAndPathLabelsOpenTheirMenus)
{
    QTest::mouseClick(title(3), Qt::LeftButton);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->menu(), 3);
    EXPECT_EQ(current()->item(10)->text(), "Screen saver");
    // The slide: moving over another title opens it.
    st.S.SlideMenu = true;
    QApplication::setActiveWindow(form.get());
    moveOver(title(5), QPoint(3, 3));
    settle();
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->menu(), 5);
    current()->closeMenu();
    settle();

    QLabel* dir = form->findChild<QLabel*>("PanelDir2");
    QCursor::setPos(dir->mapToGlobal(QPoint(10, 5)));
    QTest::mousePress(dir, Qt::LeftButton, {}, QPoint(10, 5));
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->menu(), 8);
    EXPECT_EQ(current()->panel(), 2);
    EXPECT_EQ(current()->pos(), QCursor::pos() - QPoint(2, 2));
    QTest::mousePress(dir, Qt::RightButton, {}, QPoint(10, 5));
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->menu(), 7);
    EXPECT_EQ(current()->item(1)->text(), "Add to Fast Folders");
    // "Add to Fast Folders" adds panel 2's folder.
    QTest::keyClick(current(), Qt::Key_Return);
    settle();
    EXPECT_EQ(st.FastFolderList[0], st.Panel[2].PanelPath);
}

TEST_F(MenuFormTest, NothingIsWiderThanTheScreenAndItOpensLeftOfThePointerAtTheEdge)
{
    const QRect screen = form->screen()->geometry();
    st.FastFolderList[0] = "C:\\" + QString("VERY LONG FOLDER NAME\\").repeated(40);
    QCursor::setPos(screen.right() - 5, screen.top() + 100);
    MenuForm* m = open(7, 1);
    ASSERT_NE(m, nullptr);
    EXPECT_LE(m->width(), screen.width());
    EXPECT_GE(m->x(), screen.left());
    m->closeMenu();
    settle();
    st.FastFolderList[0] = "C:\\WORK\\";
    QCursor::setPos(screen.right() - 5, screen.top() + 100);
    m = open(7, 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->x(), screen.right() - 5 - 2 - m->width() + 4);
}

} // namespace
