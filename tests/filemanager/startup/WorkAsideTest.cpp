// Work run aside from the window's thread: short work lets nothing in, long work keeps
// timers and painting going while input is dropped and a close waits for the end.
#include "startup/ui/WorkAside.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

class WorkAsideTest : public QObject {
    Q_OBJECT
private slots:
    void shortWorkLetsNoEventIn()
    {
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        RunAside([] { std::this_thread::sleep_for(10ms); });
        QVERIFY(!ran);
        QApplication::processEvents();
        QVERIFY(ran);
    }

    void longWorkRunsApartWhileTimersGoOnAndInputIsDropped()
    {
        QLineEdit edit;
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        int ticks = 0;
        QTimer tick;
        tick.setInterval(20);
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start();
        QTimer::singleShot(250, [&] { QTest::keyClicks(&edit, QStringLiteral("rm")); });
        const auto window = std::this_thread::get_id();
        std::thread::id worker;
        RunAside([&] {
            worker = std::this_thread::get_id();
            std::this_thread::sleep_for(600ms);
        });
        QVERIFY(worker != window);
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        QApplication::processEvents();
        QCOMPARE(edit.text(), QString());   // dropped, not delivered late
        QTest::keyClicks(&edit, QStringLiteral("ok"));
        QCOMPARE(edit.text(), QStringLiteral("ok"));
    }

    void aCloseAskedMeanwhileFollowsTheWork()
    {
        QLineEdit window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool visibleAfterClose = false;
        QTimer::singleShot(200, [&] {
            window.close();
            visibleAfterClose = window.isVisible();
        });
        RunAside([] { std::this_thread::sleep_for(400ms); });
        QVERIFY(visibleAfterClose);
        QTRY_VERIFY(!window.isVisible());
    }

    // A box that a timer opened meanwhile holds the wait until it is answered: once the
    // work is done, its keys must reach it again.
    void aBoxOpenedMeanwhileTakesKeysOnceTheWorkIsDone()
    {
        bool answeredByKey = false;
        QTimer::singleShot(200, [&] {
            QDialog box;
            QTimer::singleShot(600, &box, [&box] { QTest::keyClick(&box, Qt::Key_Escape); });
            QTimer::singleShot(5000, &box, &QDialog::accept);   // a test that failed goes on
            answeredByKey = box.exec() == QDialog::Rejected;
        });
        RunAside([] { std::this_thread::sleep_for(400ms); });
        QVERIFY(answeredByKey);
    }

    void whatTheWorkThrowsReachesTheCaller()
    {
        for (auto pause : {0ms, 300ms}) {
            bool caught = false;
            try {
                RunAside([pause] {
                    std::this_thread::sleep_for(pause);
                    throw std::runtime_error("gone");
                });
            } catch (const std::runtime_error& e) {
                caught = QByteArray(e.what()) == "gone";
            }
            QVERIFY(caught);
        }
    }

    void aCallWhileAnotherWaitsRunsAtOnce()
    {
        std::thread::id inner;
        QTimer::singleShot(200, [&] { RunAside([&] { inner = std::this_thread::get_id(); }); });
        RunAside([] { std::this_thread::sleep_for(400ms); });
        QCOMPARE(inner, std::this_thread::get_id());
    }
};

QTEST_MAIN(WorkAsideTest)
#include "WorkAsideTest.moc"
