// vnstart: its files and sound switch, the splash window in this process, and the real
// program copied beside a stand-in vn that records the arguments it was given.
#include "Launcher.h"
#include "ui/Splash.h"

#include "CRegSettings.h"
#include "platform/Fs.h"
#include "platform/Sound.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// A stand-in vn: writes each argument followed by a NUL, under another name first so that
// a reader never sees half a log.
void writeStandIn(const QString& script, const QString& log)
{
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QByteArray l = QFile::encodeName(log);
    f.write("#!/bin/sh\n: > '" + l + ".part'\nfor a; do printf '%s\\0' \"$a\" >> '" + l
            + ".part'; done\nmv '" + l + ".part' '" + l + "'\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The arguments the stand-in got, byte for byte; {"<not started>"} after ten seconds
// without a log.
QList<QByteArray> waitForArguments(const QString& log)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(log)) {
        if (t.elapsed() > 10000)
            return {"<not started>"};
        QThread::msleep(20);
    }
    QFile f(log);
    f.open(QIODevice::ReadOnly);
    QList<QByteArray> args = f.readAll().split('\0');
    args.removeLast();  // after the last NUL
    return args;
}

void writePicture(const QString& path, QSize size, QColor colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QVERIFY(img.save(path, "JPG", 95));
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40
           && qAbs(a.blue() - b.blue()) < 40;
}

} // namespace

class LauncherTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString host(const QString& relative) const { return dir_.filePath(relative); }

    // A copy of the real launcher in folder, with or without a stand-in vn and picture.
    QString install(const QString& folder, bool withVn, bool withPicture)
    {
        QDir().mkpath(host(folder));
        const QString exe = host(folder + "/vnstart");
        QFile::copy(qEnvironmentVariable("VANDOR_BIN") + "/vnstart", exe);
        QFile(exe).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (withVn)
            writeStandIn(host(folder + "/vn"), host(folder + "/vn.log"));
        if (withPicture)
            writePicture(host(folder + "/vnsplash.jpg"), {320, 240}, Qt::darkCyan);
        return exe;
    }

    // withDisplay false: no window system at all, as from a script or a service.
    QProcess* launch(const QString& exe, const QList<QByteArray>& args, bool withDisplay = true)
    {
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (!withDisplay)
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                env.remove(name);
        env.insert("VANDOR_MUTE", "1");
        env.insert("VANDOR_DRIVES", "C=" + dir_.path());
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(dir_.path());
        QStringList a;
        for (const QByteArray& b : args) a << QFile::decodeName(b);
        p->start(exe, a);
        p->waitForStarted();
        return p;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        qputenv("VANDOR_DRIVES", QFile::encodeName("C=" + dir_.path()));
        platform::fs::loadDriveTable();
        platform::sound::setMuted(true);
    }

    void programFolderGetsOneBackslash_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drive root") << "C:\\" << "C:\\";
        QTest::newRow("folder") << "C:\\PROG" << "C:\\PROG\\";
        QTest::newRow("folder with one") << "C:\\PROG\\" << "C:\\PROG\\";
    }
    void programFolderGetsOneBackslash()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(launcher::WithBackslash(folder), expected);
        QCOMPARE(launcher::LauncherFiles{launcher::WithBackslash(folder)}.fileManager(),
                 expected + "vn");
    }

    void soundOnlyForYesExactly_data()
    {
        QTest::addColumn<QString>("stored");  // "<none>": no value at all
        QTest::addColumn<bool>("on");
        QTest::newRow("no value") << "<none>" << false;
        QTest::newRow("Yes") << "Yes" << true;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("YES") << "YES" << false;
        QTest::newRow("Yes and a blank") << "Yes " << false;
        QTest::newRow("No") << "No" << false;
    }
    void soundOnlyForYesExactly()
    {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        CRegSettings store;
        store.Key = "Software\\Vandor";
        store.DeleteSetting("General", "PlaySound");
        if (stored != "<none>")
            QVERIFY(store.SaveSetting("General", "PlaySound", stored));
        QCOMPARE(launcher::SoundSwitchedOn(), on);
    }

    // The splash in this process: the picture at its own size, the sound when on, growth
    // to 320 x 240 in the middle of the screen, vn started without arguments, hidden.
    void splashShowsGrowsStartsAndHides_data()
    {
        QTest::addColumn<bool>("soundOn");
        QTest::newRow("sound on") << true;
        QTest::newRow("sound off") << false;
    }
    void splashShowsGrowsStartsAndHides()
    {
        QFETCH(bool, soundOn);
        const QString folder = soundOn ? "on" : "off";
        QDir().mkpath(host(folder));
        writeStandIn(host(folder + "/vn"), host(folder + "/vn.log"));
        // Smaller than the window: shown at the top left, not stretched.
        writePicture(host(folder + "/vnsplash.jpg"), {100, 50}, Qt::red);
        const launcher::LauncherFiles files{"C:\\" + folder + "\\"};

        platform::sound::clearRecentRequests();
        Splash splash(files, soundOn);
        splash.Run();
        QCOMPARE(splash.Problems(), QString());
        QVERIFY(splash.HasPicture());
        QCOMPARE(platform::sound::recentRequests(),
                 soundOn ? QStringList{"file:C:\\" + folder + "\\vns3.wav"} : QStringList{});

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(splash.geometry(), QRect(screen.width() / 2 - 160, screen.height() / 2 - 120, 320, 240));
        QVERIFY(splash.isHidden());
        QVERIFY(splash.Timer1.isActive());
        QCOMPARE(splash.Timer1.interval(), 1000);
        QCOMPARE(waitForArguments(host(folder + "/vn.log")), QList<QByteArray>{});

        const QImage shown = splash.grab().toImage();
        QCOMPARE(shown.size(), QSize(320, 240));
        QVERIFY(near(shown.pixelColor(10, 10), Qt::red));
        QVERIFY(near(shown.pixelColor(90, 40), Qt::red));
        QVERIFY(!near(shown.pixelColor(200, 120), Qt::red));
    }

    // Nothing to show and nothing to start: both are said, and the launcher still ends.
    void splashWithoutPictureOrVnSaysSo()
    {
        QDir().mkpath(host("empty"));
        const launcher::LauncherFiles files{"C:\\empty\\"};
        Splash splash(files, false);
        QSignalSpy done(&splash, &Splash::Done);
        splash.Run();
        QVERIFY(!splash.HasPicture());
        QVERIFY2(splash.Problems().contains(host("empty/vnsplash.jpg")), qPrintable(splash.Problems()));
        QVERIFY2(splash.Problems().contains(host("empty/vn")), qPrintable(splash.Problems()));
        QVERIFY(splash.isHidden());
        QVERIFY(splash.Timer1.isActive());

        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                box = b;
        QVERIFY(box);
        QVERIFY(box->text().contains("could not be started"));
        QVERIFY(!box->isModal());
        box->accept();
        QCOMPARE(done.count(), 1);
    }

    // With a command line: vn gets it at once as separate, unchanged arguments (no shell
    // sees them) and the launcher ends without waiting, even with sound on, and without
    // any window system to ask.
    void commandLineIsHandedOnAtOnce()
    {
        const QString exe = install("cli", true, true);
        CRegSettings store;
        store.Key = "Software\\Vandor";
        QVERIFY(store.SaveSetting("General", "PlaySound", "Yes"));
        // After "--" a word that looks like an option is a name, handed on as it is.
        const QList<QByteArray> args = {"a b", "--", "-x", "C:\\Docs\\x.txt", "", "$(touch pwned)",
                                        "two  blanks", "\xc3\xa4rger.txt"};
        QElapsedTimer t;
        t.start();
        QProcess* p = launch(exe, args, false);
        QVERIFY(p->waitForFinished(30000));
        QCOMPARE(p->exitCode(), 0);
        // Not its ten seconds, however slow the machine.
        QVERIFY2(t.elapsed() < 9000, "the launcher waited");
        QVERIFY(!p->readAllStandardError().contains("vnstart:"));
        QCOMPARE(waitForArguments(host("cli/vn.log")), args);
        QVERIFY(!QFile::exists(host("pwned")));
        store.DeleteSetting("General", "PlaySound");
    }

    // Without one: vn starts with no arguments while the launcher waits its ten seconds.
    // Missing pieces are said on stderr and never keep the launcher from ending.
    void launcherEndsByItself()
    {
        const QString whole = install("whole", true, true);
        const QString bare = install("bare", false, false);
        QElapsedTimer t;
        t.start();
        QProcess* splash = launch(whole, {});
        QProcess* nothing = launch(bare, {});
        QProcess* nothingToHandTo = launch(bare, {"x.txt"});

        QCOMPARE(waitForArguments(host("whole/vn.log")), QList<QByteArray>{});
        QCOMPARE(splash->state(), QProcess::Running);
        for (QProcess* p : {splash, nothing, nothingToHandTo})
            QVERIFY(p->waitForFinished(25000));
        QVERIFY2(t.elapsed() >= 9000, "ended before its ten seconds");

        QCOMPARE(splash->exitCode(), 0);
        QVERIFY(!splash->readAllStandardError().contains("vnstart:"));
        const QByteArray said = nothing->readAllStandardError();
        QVERIFY2(said.contains("The splash picture is missing: " + QFile::encodeName(host("bare/vnsplash.jpg"))), said);
        QVERIFY2(said.contains("Vandor could not be started: " + QFile::encodeName(host("bare/vn"))), said);
        QCOMPARE(nothing->exitCode(), 0);
        const QByteArray told = nothingToHandTo->readAllStandardError();
        QVERIFY2(told.contains("Vandor could not be started: " + QFile::encodeName(host("bare/vn"))), told);
        QCOMPARE(nothingToHandTo->exitCode(), 1);
    }

    // Nothing to hand to and no display to say it on: said on stderr, at once.
    void missingVnWithoutADisplayIsSaidOnStderr()
    {
        const QString bare = install("headless", false, false);
        QProcess* p = launch(bare, {"x.txt"}, false);
        QVERIFY(p->waitForFinished(30000));
        QCOMPARE(p->exitCode(), 1);
        const QByteArray said = p->readAllStandardError();
        QVERIFY2(said.contains("vnstart: Vandor could not be started: "
                               + QFile::encodeName(host("headless/vn")) + " (File not found)."),
                 said);
    }
};

QTEST_MAIN(LauncherTest)
#include "LauncherTest.moc"
