#pragma once
// A window side that answers a command's questions from a script. Every question must be
// the next one expected, word for word; any other fails the test. Notices, the message
// boxes asked and the prompt line are recorded.

#include "core/NoWindow.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <ostream>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The window side of a test that looks at the disk and the state only: every question gets
// the answer of a box closed at once, nothing is shown, and there is no main window. A
// double derives from it and answers on purpose what its test looks at.
struct QuietUi : NoWindow {};

struct ScriptedUi : QuietUi {
    struct Question {
        bool input = true;
        QString text, title, defaultText;   // defaultText: input boxes only
        MsgButtons buttons = MsgButtons::OkOnly;
        MsgIcon icon = MsgIcon::None;
        std::optional<QString> typed;       // input boxes; nullopt: cancelled
        MsgResult pressed = MsgResult::Ok;  // message boxes
    };
    std::deque<Question> script;
    QStringList notices;
    QStringList boxes;                      // message boxes asked, by text
    std::vector<int> prompts;
    // Failure reports (OK only) need no script: for tests about what a failure leaves
    // behind rather than how it is worded.
    bool lenientReports = false;

    void expectInput(const QString& prompt, const QString& title, const QString& defaultText,
                     std::optional<QString> typed);
    void expectBox(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon,
                   MsgResult pressed);

    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    MsgResult messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon, int defaultButton) override;
    void showMessage(const QString& text, bool) override { notices << text; }
    void showPrompt(int p, const QString&) override { prompts.push_back(p); }
    QRect panelGeometry(int p) override
    {
        return p == 1 ? QRect(8, 60, 306, 264) : QRect(318, 60, 306, 264);
    }
    int textHeight(const PanelFont&, const QString&) override { return 13; }

    // menus: the drop-downs and windows asked for; the folder browser answers in turn
    // ("" once they run out, as a cancel).
    std::vector<std::pair<int, int>> menus;   // (menu, panel)
    QStringList folderAnswers, browseTitles;
    int fastFolderWindows = 0, menuEditors = 0;
    void showMenu(int n, int panel) override { menus.push_back({n, panel}); }
    QString browseForFolder(const QString& title) override
    {
        browseTitles << title;
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }
    void showFastFoldersWindow() override { ++fastFolderWindows; }
    void showMenuEditor() override { ++menuEditors; }

    // tools: what the quick preview was asked to show ("" for each hide).
    QStringList previews;
    void showQuickPreview(const QString& path, QPoint) override { previews << path; }
    void hideQuickPreview() override { previews << QString(); }
};

// Short names for the answers and buttons of a script.
namespace answers {
inline constexpr MsgResult Ok = MsgResult::Ok, Yes = MsgResult::Yes, No = MsgResult::No,
                           Cancel = MsgResult::Cancel;
inline constexpr MsgButtons OkOnly = MsgButtons::OkOnly, YesNo = MsgButtons::YesNo,
                            YesNoCancel = MsgButtons::YesNoCancel;
inline constexpr MsgIcon Q = MsgIcon::Question;
} // namespace answers
