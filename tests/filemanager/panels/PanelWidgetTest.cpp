// The painted panel under the offscreen platform: a grabbed picture shows the entries, the
// cursor bar and the gradient; bad pictures and missing fonts still give a working panel.
#include "Sandbox.h"

#include "panels/ui/Panel.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/Selection.h"
#include "panels/ui/PanelPainting.h"
#include "panels/ui/PanelWidgets.h"
#include "panels/ui/ScrollThumb.h"
#include "ScriptedPort.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The window side as the real port forwards it.
struct WidgetUi : QuietUi {
    // Keeps only a reference, so the PanelWidgets must be built before this port and outlive it.
    explicit WidgetUi(PanelWidgets& w) : w(w) {}
    void setPanelDir(int p, const QString& t) override { w.setPanelDir(p, t); }
    void setPanelInfo(int p, const QString& t) override { w.setPanelInfo(p, t); }
    void panelChanged(int p) override { w.panelChanged(p); }
    QRect panelGeometry(int p) override { return w.panelGeometry(p); }
    int textHeight(const PanelFont& f, const QString& t) override { return w.textHeight(f, t); }
    // What the window shows while a read runs aside, looked at before the work.
    void runAside(const std::function<void()>& work) override
    {
        // Runs before the work, so a test sees the window in the middle of a read; an empty
        // function is skipped.
        if (whileAside) whileAside();
        work();
    }
    PanelWidgets& w;
    std::function<void()> whileAside;
};

// The dark pixels of a slot's text: some wherever a name is drawn.
int darkPixels(const QImage& img, QRect cell)
{
    int dark = 0;
    // Only the first 40 pixels of the cell are scanned, where a name begins. A pixel counts when
    // its grey value is below 80, so black text counts and a white ground adds nothing.
    for (int x = cell.left(); x < cell.left() + 40; ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            dark += qGray(img.pixel(x, y)) < 80;
    return dark;
}

// Compares channel by channel and ignores alpha. The tolerance leaves room for a gradient that has
// moved a few steps at the sampled point.
bool near(QColor a, QColor b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class PanelWidgetTest : public QObject {
    Q_OBJECT

    struct Window {
        // The order of these members matters: st comes from sb, widgets refers to st and ui to
        // widgets. Since main is declared after them it is destroyed first, taking its child
        // panels and thumbs along while the state they were given still exists.
        Sandbox sb;
        VnState st = sb.state();
        PanelWidgets widgets{st};
        WidgetUi ui{widgets};
        QWidget main;
        Panel* panel[3]{};
        ScrollThumb* thumb[3]{};
        QLabel* dir[3]{};
        QLabel* info[3]{};

        Window()
        {
            st.Ui = &ui;
            ListAllByName(st, false);
            st.S.ShowUnderCursor = true;
            st.S.GradientFillPanels = true;
            st.S.Font = "DejaVu Sans";
            st.S.FontSize.setText("8");
            st.S.FontItalic = false;
            st.FileColour = 0x000000;
            st.CursorColour = 0x00FF00;        // green
            st.TitleBarColour = 0xFF0000;      // blue
            st.PanelColour = 0xFFFFFF;
            st.EntryWidth = 90;
            main.resize(640, 330);
            for (int p = 1; p <= 2; ++p) {
                panel[p] = new Panel(st, p, &main);
                thumb[p] = new ScrollThumb(st.Panel[p], p, &main);
                dir[p] = new QLabel(&main);
                info[p] = new QLabel(&main);
                widgets.attach(p, panel[p], thumb[p], dir[p], info[p]);
            }
            ApplyPanelFont(st);
            place();
        }
        // What the main window's layout does: whole rows plus the edge.
        void place()
        {
            const int h = int(st.EntryHeight) * 20 + 4;
            panel[1]->setGeometry(8, 30, 306, h);
            panel[2]->setGeometry(318, 30, 306, h);
            dir[1]->setGeometry(8, 10, 306, 18);
            dir[2]->setGeometry(318, 10, 150, 18);
            widgets.layoutChanged(ui);
        }
    };

private slots:
    void picture()
    {
        Window w;
        w.sb.makeFolder("FILES");
        // Zero-padded names, file00.txt to file69.txt. With "..", Sub and the long name they make
        // 73 entries, more than the 3 columns of 20 rows can show, which is what brings up the
        // thumb.
        for (int i = 0; i < 70; ++i)
            w.sb.makeFile(QString("FILES/file%1.txt").arg(i, 2, 10, QChar('0')));
        w.sb.makeFolder("FILES/Sub");
        w.sb.makeFile("FILES/a rather long file name that does not fit.txt");
        w.main.show();
        w.st.Panel[1].PanelPath = "C:\\FILES\\";
        ReadPanel(w.st, 1);
        w.st.Panel[2].PanelPath = "C:\\FILES\\";
        ReadPanel(w.st, 2);
        QCOMPARE(w.st.RowsPerColumn, 20);
        QCOMPARE(w.st.Panel[1].View.SlotCount, 60);
        QVERIFY(w.thumb[1]->isVisible());   // 73 entries, 60 slots
        // In the main window's coordinates: the thumb starts 3 pixels above the panel's bottom
        // and, being 11 high, reaches 8 below it.
        QCOMPARE(w.thumb[1]->geometry(), QRect(8, 30 + w.panel[1]->height() - 3, 35, 11));
        QCOMPARE(w.dir[1]->text(), QString("C:\\FILES\\"));

        const QImage img = w.main.grab().toImage();
        // The directory comes from a build definition and must exist and be writable, or the test
        // stops here.
        QVERIFY(img.save(QStringLiteral(PANEL_PICTURE_DIR "/panel_widget.png")));

        // The cursor bar behind slot 0 of the active panel, right of the ".." text.
        const QPoint o = w.panel[1]->pos() + Panel::clientOrigin();
        // SlotRect counts from the panel's client area; adding o turns it into a position in the
        // grabbed picture.
        const QRect cell = SlotRect(w.st, 0).translated(o);
        QVERIFY(near(img.pixelColor(cell.right() - 5, cell.center().y()), QColor(0, 255, 0)));
        // No bar in the inactive panel.
        const QPoint o2 = w.panel[2]->pos() + Panel::clientOrigin();
        // The same kind of spot as in panel 1: inside the 90-pixel cell of slot 0, clear of the
        // "..".
        QVERIFY(!near(img.pixelColor(o2 + QPoint(80, 6)), QColor(0, 255, 0)));
        // Panel 1 runs from the title-bar colour to the panel colour, panel 2 back again.
        const int y = o.y() + 5 * int(w.st.EntryHeight) + 6;
        QVERIFY(near(img.pixelColor(o.x(), y), QColor(0, 0, 255), 8));   // left of the cells
        QVERIFY(near(img.pixelColor(o.x() + 300, y), QColor(255, 255, 255), 8));
        QVERIFY(near(img.pixelColor(o2.x() + 300, y), QColor(0, 0, 255), 8));
        // Entry text is drawn: some dark pixels in the cell of slot 1.
        QVERIFY(darkPixels(img, SlotRect(w.st, 1).translated(o)) > 5);

        // Tooltip for the name wider than its cell only.
        const std::int64_t longSlot = 2;   // "..", "Sub", then the long name
        QCOMPARE(SlotCaption(w.st, 1, longSlot), QString("a rather long file name that does not fit.txt"));
        // Event positions are relative to the panel widget, so the panel's own position is left
        // out, unlike for the picture above.
        const QPoint at = SlotRect(w.st, longSlot).translated(Panel::clientOrigin()).center();
        QHelpEvent help(QEvent::ToolTip, at, w.panel[1]->mapToGlobal(at));
        // sendEvent returns only after the panel has handled the event, so the tooltip text can be
        // read at once.
        QApplication::sendEvent(w.panel[1], &help);
        QCOMPARE(QToolTip::text(), QString("a rather long file name that does not fit.txt"));
        const QPoint at0 = SlotRect(w.st, 1).translated(Panel::clientOrigin()).center();
        QHelpEvent help0(QEvent::ToolTip, at0, w.panel[1]->mapToGlobal(at0));
        QApplication::sendEvent(w.panel[1], &help0);
        // Qt hides a tooltip after a short delay, so this polls while events are processed instead
        // of checking once.
        QTRY_VERIFY(QToolTip::text().isEmpty() || !QToolTip::isVisible());
    }

    // A screen reader sees each panel as a list of the entries it shows, named, with the
    // selection and the cursor; it hears where the cursor goes.
    void entriesAreAList()
    {
        Window w;
        w.sb.makeFolder("DOCS");
        for (const char* f : {"DOCS/a.txt", "DOCS/b.txt", "DOCS/c.txt"})
            w.sb.makeFile(f);
        w.main.show();
        w.st.Panel[1].PanelPath = "C:\\DOCS\\";
        ReadPanel(w.st, 1);
        w.st.Panel[2].PanelPath = "C:\\";
        ReadPanel(w.st, 2);
        w.st.ActivePanel = 1;

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.panel[1]);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), QString("Left panel: C:\\DOCS\\"));
        QCOMPARE(QAccessible::queryAccessibleInterface(w.panel[2])->text(QAccessible::Name),
                 QString("Right panel: C:\\"));
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* item = list->child(i);
            QVERIFY(item);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->parent(), list);
            QCOMPARE(list->indexOfChild(item), i);
            names << item->text(QAccessible::Name);
        }
        QCOMPARE(names, QStringList({"..", "a.txt", "b.txt", "c.txt"}));

        w.st.Panel[1].select(2);
        w.st.Panel[1].CursorSlot = 3;
        QVERIFY(list->child(2)->state().selected);
        QVERIFY(!list->child(1)->state().selected);
        QVERIFY(list->child(3)->state().active);
        QCOMPARE(list->focusChild(), list->child(3));
        // Items lie on their cells; the point of a cell finds its item.
        const QRect cell = list->child(1)->rect();
        QVERIFY(list->rect().contains(cell));
        QCOMPARE(list->childAt(cell.center().x(), cell.center().y()), list->child(1));

        // Another folder: the items follow, and a reader hears of the change.
        struct Heard { static void record(QAccessibleEvent* e) { events().push_back({e->type(), e->child()}); }
                       static std::vector<std::pair<QAccessible::Event, int>>& events() { static std::vector<std::pair<QAccessible::Event, int>> v; return v; } };
        QAccessible::installUpdateHandler(&Heard::record);
        QAccessible::setActive(true);
        w.ui.panelChanged(1);   // what the reader knows now
        Heard::events().clear();
        w.st.Panel[1].PanelPath = "C:\\";
        ReadPanel(w.st, 1);
        const std::vector<QString>& root = w.st.Panel[1].Record.Names;
        QCOMPARE(list->childCount(), int(root.size()));
        QVERIFY(std::find(root.begin(), root.end(), QString("DOCS")) != root.end());
        for (int i = 0; i < list->childCount(); ++i)
            QCOMPARE(list->child(i)->text(QAccessible::Name), root[std::size_t(i)]);
        QCOMPARE(list->text(QAccessible::Name), QString("Left panel: C:\\"));
        // Events reach a reader only through a platform's bridge (not the offscreen one's).
        if (QAccessible::isActive()) {
            const auto heard = [](QAccessible::Event type, int child) {
                return std::find(Heard::events().begin(), Heard::events().end(), std::pair{type, child})
                       != Heard::events().end();
            };
            QVERIFY(heard(QAccessible::ObjectReorder, -1));
            QVERIFY(heard(QAccessible::NameChanged, -1));
            Heard::events().clear();
            w.sb.makeFile("x.txt");
            ReadPanel(w.st, 1);
            w.st.Panel[1].CursorSlot = 1;
            w.ui.panelChanged(1);
            QVERIFY(heard(QAccessible::Focus, 1));
        }
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }

    void pathLabelAbbreviates()
    {
        Window w;
        w.sb.makeFolder("A LONG FOLDER NAME/ANOTHER LONG ONE/LAST");
        w.st.Panel[2].PanelPath = "C:\\A LONG FOLDER NAME\\ANOTHER LONG ONE\\LAST\\";
        ReadPanel(w.st, 2);
        // The middle folders collapse into "..." and the closing backslash goes; the tooltip keeps
        // the path unshortened.
        QCOMPARE(w.dir[2]->text(), QString("C:\\...\\LAST"));
        QCOMPARE(w.dir[2]->toolTip(), w.st.Panel[2].PanelPath);
    }

    void emptyDriveAndBadInput()
    {
        Window w;
        w.st.S.BackGroundPicture = "C:\\BROKEN.JPG";
        w.sb.makeFile("BROKEN.JPG", "this is no picture");
        QVERIFY(!PaintBackground(w.st.S, QSize(640, 480)));
        QVERIFY(BackgroundImage().isNull());
        w.st.S.Font = "No Such Font Anywhere";
        ApplyPanelFont(w.st);
        QVERIFY(w.st.EntryHeight > 0);
        w.place();
        w.main.show();
        w.st.Panel[1].PanelPath = "D:\\";
        ReadPanel(w.st, 1);
        QCOMPARE(w.info[1]->text(), QString("Drive D: is empty"));
        const QImage img = w.main.grab().toImage();
        // No picture could be loaded: the panel shows its plain colour, no cursor bar.
        const QPoint o = w.panel[1]->pos() + Panel::clientOrigin();
        QVERIFY(near(img.pixelColor(o + QPoint(50, 6)), QColor(255, 255, 255), 4));
    }

    void pictureBehindThePanels()
    {
        Window w;
        QImage pic(100, 80, QImage::Format_RGB32);
        pic.fill(QColor(200, 10, 10));
        QVERIFY(pic.save(w.sb.host("TILE.PNG")));
        w.st.S.BackGroundPicture = "C:\\TILE.PNG";
        QVERIFY(PaintBackground(w.st.S, QSize(640, 480)));
        w.main.show();
        w.st.Panel[1].PanelPath = "D:\\";
        ReadPanel(w.st, 1);
        const QImage img = w.main.grab().toImage();
        const QPoint o = w.panel[1]->pos() + Panel::clientOrigin();
        QVERIFY(near(img.pixelColor(o + QPoint(50, 30)), QColor(200, 10, 10), 4));
        w.st.S.BackGroundPicture.clear();
        PaintBackground(w.st.S, QSize(640, 480));
    }

    void noOldEntriesWhileANewFolderIsRead()
    {
        Window w;
        w.st.S.GradientFillPanels = false;   // white behind the names: dark is text
        w.sb.makeFolder("OLD");
        w.sb.makeFolder("NEW");
        for (const char* f : {"OLD/one.txt", "OLD/two.txt", "NEW/three.txt", "NEW/four.txt"})
            w.sb.makeFile(f);
        w.main.show();
        w.st.Panel[1].PanelPath = "C:\\OLD\\";
        ReadPanel(w.st, 1);
        const QPoint o = w.panel[1]->pos() + Panel::clientOrigin();
        const QRect cell1 = SlotRect(w.st, 1).translated(o);
        QVERIFY(darkPixels(w.main.grab().toImage(), cell1) > 5);

        int darkAside = -1;
        QString pathAside;
        w.ui.whileAside = [&] {
            pathAside = w.dir[1]->text();
            darkAside = darkPixels(w.main.grab().toImage(), cell1);
        };
        w.st.Panel[1].PanelPath = "C:\\NEW\\";
        ReadPanel(w.st, 1);
        QCOMPARE(pathAside, QString("C:\\NEW\\"));
        QCOMPARE(darkAside, 0);
        QVERIFY(!w.st.Panel[1].Reading);
        QVERIFY(darkPixels(w.main.grab().toImage(), cell1) > 5);
    }

    void specialFilesAreNoPictures()
    {
        // A FIFO nobody writes to would block a reader for ever; a device never ends.
        Window w;
        QVERIFY(::mkfifo(QFile::encodeName(w.sb.host("PIPE.BMP")).constData(), 0600) == 0);
        QImage pic(100, 80, QImage::Format_RGB32);
        pic.fill(QColor(200, 10, 10));
        QVERIFY(pic.save(w.sb.host("REAL.PNG")));
        QVERIFY(QFile::link(w.sb.host("PIPE.BMP"), w.sb.host("TOPIPE.BMP")));
        QVERIFY(QFile::link(w.sb.host("REAL.PNG"), w.sb.host("TOREAL.PNG")));
        for (const char* name : {"C:\\PIPE.BMP", "C:\\TOPIPE.BMP"}) {
            w.st.S.BackGroundPicture = name;
            QVERIFY2(!PaintBackground(w.st.S, QSize(640, 480)), name);
            QVERIFY(BackgroundImage().isNull());
        }
        if (QFile::exists("/dev/zero")) {
            QVERIFY(QFile::link("/dev/zero", w.sb.host("ZERO.BMP")));
            w.st.S.BackGroundPicture = "C:\\ZERO.BMP";
            QVERIFY(!PaintBackground(w.st.S, QSize(640, 480)));
        }
        // A link to a regular picture is that picture.
        w.st.S.BackGroundPicture = "C:\\TOREAL.PNG";
        QVERIFY(PaintBackground(w.st.S, QSize(640, 480)));
        w.st.S.BackGroundPicture.clear();
        PaintBackground(w.st.S, QSize(640, 480));
    }
};

// Creates the QApplication that widgets need, then runs the private slots in the order they are
// declared.
QTEST_MAIN(PanelWidgetTest)
#include "PanelWidgetTest.moc"
