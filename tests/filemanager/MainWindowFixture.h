#pragma once
// The real main window on a sandbox under the offscreen platform, for the window tests.
// Header only: the binaries that use it link the window library, the sandbox library does not.

#include "Sandbox.h"

#include "startup/ui/Form1.h"

#include "platform/Fs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QWidget>
#include <memory>

// The one application of a test binary, made by the first suite that needs it; Qt keeps
// argc and argv, so they live as long as the program.
inline void EnsureApplication(const char* name)
{
    static int argc = 1;
    static QByteArray arg0;
    static char* argv[] = {nullptr, nullptr};
    if (!qApp) {
        arg0 = name;
        argv[0] = arg0.data();
        new QApplication(argc, argv);
    }
}

class MainWindowFixture : public ::testing::Test {
protected:
    ~MainWindowFixture() override
    {
        // Windows the test opened (a viewer a click brought up, say) hold this fixture's
        // state: they close and go while it is still there, not in the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form.get() && w->isVisible())
                w->close();
        if (form)
            form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The window in manager mode, loaded with folder current and holding the keyboard.
    void openWindow(const QString& folder)
    {
        platform::fs::setCurrentFolder(folder);
        st.ManagerMode = true;
        form = std::make_unique<Form1>(st);
        st.Ui = form.get();
        form->load();
        QApplication::setActiveWindow(form.get());
    }

    Sandbox sb;
    VnState st = sb.state();
    std::unique_ptr<Form1> form;
};
