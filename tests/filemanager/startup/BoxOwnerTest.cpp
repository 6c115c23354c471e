// Which window a box or a notice belongs to (offscreen): the window that asks owns it and
// gets the keyboard back; beside an always-on-top window a box stays on top; a notice
// shown over an application-modal window still takes keys; a box fits its title.
#include "startup/ui/ModalBoxes.h"
#include "startup/ui/QtUi.h"
#include "tools/messages/ui/MessageWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {
// Runs `act` on the modal box once it is up, then closes it with Escape.
void whenModal(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget* box = nullptr;
        if (!QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) != nullptr; }))
            return;
        act(box);
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}

void activate(QWidget* w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}
} // namespace

class BoxOwnerTest : public QObject {
    Q_OBJECT
private slots:
    void aBoxBelongsToTheWindowThatAsks_data();
    void aBoxBelongsToTheWindowThatAsks();
    void besideAnOnTopWindowABoxIsOnTopToo();
    void aNoticeOverAModalWindowTakesKeys();
    void aBoxIsAsWideAsItsTitle();
};

void BoxOwnerTest::aBoxBelongsToTheWindowThatAsks_data()
{
    QTest::addColumn<bool>("input");
    QTest::newRow("question") << false;
    QTest::newRow("input") << true;
}

void BoxOwnerTest::aBoxBelongsToTheWindowThatAsks()
{
    QFETCH(bool, input);
    QWidget main;
    main.setWindowTitle("main");
    main.resize(300, 200);
    activate(&main);
    // A window of its own over the main window, as the viewer is.
    QWidget viewer(nullptr, Qt::Window | Qt::FramelessWindowHint);
    viewer.resize(200, 100);
    activate(&viewer);
    main.setEnabled(false);

    OpenerUi ui(&main);
    QWidget* owner = nullptr;
    whenModal([&](QWidget* box) { owner = box->parentWidget(); });
    if (input)
        ui.inputBox("Please, enter the name", "Save as bitmap", "photo.bmp");
    else
        ui.messageBox("Overwrite existing photo.bmp ?", "File already exists", MsgButtons::YesNo,
                      MsgIcon::Question);
    QCOMPARE(owner, &viewer);
    QTRY_COMPARE(QApplication::activeWindow(), &viewer);

    // With no window of ours holding the keyboard, the main window owns it.
    main.setEnabled(true);
    viewer.hide();
    activate(&main);
    whenModal([&](QWidget* box) { owner = box->parentWidget(); });
    ui.messageBox("x", "Vandor", MsgButtons::OkOnly, MsgIcon::None);
    QCOMPARE(owner, &main);
}

void BoxOwnerTest::besideAnOnTopWindowABoxIsOnTopToo()
{
    QWidget main;
    main.resize(300, 200);
    activate(&main);
    OpenerUi ui(&main);
    Qt::WindowFlags flags;
    whenModal([&](QWidget* box) { flags = box->windowFlags(); });
    ui.messageBox("x", "Vandor", MsgButtons::OkOnly, MsgIcon::None);
    QVERIFY(!(flags & Qt::WindowStaysOnTopHint));

    // The ringing alarm window.
    QDialog alarm(&main);
    alarm.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    alarm.resize(200, 100);
    activate(&alarm);
    whenModal([&](QWidget* box) { flags = box->windowFlags(); });
    ui.messageBox("Wake up", "Vandor", MsgButtons::OkOnly, MsgIcon::None);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);

    // A notice ("You entered wrong time!") too, and not once the alarm window is gone.
    QTRY_COMPARE(QApplication::activeWindow(), &alarm);
    ui.showMessage("You entered wrong time!", false);
    MessageWindow* notice = ui.messageWindow();
    QVERIFY(notice->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(notice->windowHandle()->transientParent(), alarm.windowHandle());
    notice->dismiss();
    alarm.hide();
    ui.showMessage("Done", false);
    QVERIFY(!(notice->windowFlags() & Qt::WindowStaysOnTopHint));
    notice->dismiss();
}

void BoxOwnerTest::aNoticeOverAModalWindowTakesKeys()
{
    QWidget main;
    main.resize(300, 200);
    activate(&main);
    QDialog props(&main);
    props.setWindowModality(Qt::ApplicationModal);
    props.resize(200, 100);
    activate(&props);
    OpenerUi ui(&main);
    ui.showMessage("Attributes set.", false);
    MessageWindow* notice = ui.messageWindow();
    QVERIFY(QTest::qWaitForWindowExposed(notice));
    QTRY_VERIFY(!notice->isOpening());
    // Through the window system, where a window blocked by the modal one loses its keys.
    QTest::keyClick(notice->windowHandle(), Qt::Key_Space);
    QTRY_VERIFY(!notice->isVisible());
    QVERIFY(props.isVisible());
}

void BoxOwnerTest::aBoxIsAsWideAsItsTitle()
{
    const QString title = "File already exists";
    MessageBoxDialog box(nullptr, "x", title, MsgButtons::OkOnly, MsgIcon::None);
    InputBoxDialog input(nullptr, "x", title + " - choose another name for it", "");
    for (QDialog* d : {static_cast<QDialog*>(&box), static_cast<QDialog*>(&input)}) {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QFont bold = d->font();
        bold.setBold(true);
        QVERIFY2(d->width() > QFontMetrics(bold).horizontalAdvance(d->windowTitle()) + 60,
                 qPrintable(QString("%1 px").arg(d->width())));
    }
}

QTEST_MAIN(BoxOwnerTest)
#include "BoxOwnerTest.moc"
