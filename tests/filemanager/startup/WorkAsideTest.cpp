// Work run aside from the window's thread: short work lets nothing in, long work keeps
// timers and painting going while input is dropped and a close waits for the end.
#include "startup/ui/WorkAside.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {
// Work that lasts until the test has seen what it waits for (at most ten seconds), so a
// slow machine cannot end it before the events it is about run.
void workUntil(const std::atomic<bool>& seen)
{
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!seen && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
}
} // namespace

class WorkAsideTest : public QObject {
    Q_OBJECT
private slots:
    void shortWorkLetsNoEventIn()
    {
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        RunAside([] {});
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
        std::atomic<bool> seen{false}, typed{false};
        QTimer tick;
        tick.setInterval(20);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            ++ticks;
            seen = typed && ticks >= 5;
        });
        tick.start();
        QTimer::singleShot(250, [&] {
            QTest::keyClicks(&edit, QStringLiteral("rm"));
            typed = true;
        });
        const auto window = std::this_thread::get_id();
        std::thread::id worker;
        RunAside([&] {
            worker = std::this_thread::get_id();
            workUntil(seen);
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
        std::atomic<bool> closed{false};
        QTimer::singleShot(200, [&] {
            window.close();
            visibleAfterClose = window.isVisible();
            closed = true;
        });
        RunAside([&] { workUntil(closed); });
        QVERIFY(visibleAfterClose);
        QTRY_VERIFY(!window.isVisible());
    }

    // A box that a timer opened meanwhile holds the wait until it is answered: once the
    // work is done, its keys must reach it again.
    void aBoxOpenedMeanwhileTakesKeysOnceTheWorkIsDone()
    {
        bool answeredByKey = false;
        std::atomic<bool> opened{false};
        QTimer::singleShot(200, [&] {
            QDialog box;
            QTimer::singleShot(0, &box, [&opened] { opened = true; });   // the work ends now
            QTimer::singleShot(400, &box, [&box] { QTest::keyClick(&box, Qt::Key_Escape); });
            QTimer::singleShot(5000, &box, &QDialog::accept);   // a test that failed goes on
            answeredByKey = box.exec() == QDialog::Rejected;
        });
        RunAside([&] { workUntil(opened); });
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
        std::atomic<bool> done{false};
        QTimer::singleShot(200, [&] {
            RunAside([&] { inner = std::this_thread::get_id(); });
            done = true;
        });
        RunAside([&] { workUntil(done); });
        QCOMPARE(inner, std::this_thread::get_id());
    }
};

QTEST_MAIN(WorkAsideTest)
#include "WorkAsideTest.moc"
