#pragma once
// A window side that answers the questions of a command from a script. Every question must
// be the next one expected, word for word; any other fails the test. Notices and the
// prompt line are recorded.

#include "sandbox.h"

#include "panels/PanelListing.h"
#include "startup/UiPort.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

struct ScriptedUi : UiPort {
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

    void expectInput(const QString& prompt, const QString& title, const QString& defaultText,
                     std::optional<QString> typed)
    {
        script.push_back({true, prompt, title, defaultText, MsgButtons::OkOnly, MsgIcon::None,
                          std::move(typed), MsgResult::Ok});
    }
    void expectBox(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon,
                   MsgResult pressed)
    {
        script.push_back({false, text, title, {}, buttons, icon, std::nullopt, pressed});
    }

    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override
    {
        if (script.empty() || !script.front().input) {
            ADD_FAILURE() << "unexpected input box: " << title.toStdString() << ": "
                          << prompt.toStdString();
            return std::nullopt;
        }
        const Question q = script.front();
        script.pop_front();
        EXPECT_EQ(prompt, q.text);
        EXPECT_EQ(title, q.title);
        EXPECT_EQ(defaultText, q.defaultText);
        return q.typed;
    }
    MsgResult messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon, int) override
    {
        boxes << text;
        if (script.empty() || script.front().input) {
            ADD_FAILURE() << "unexpected message box: " << title.toStdString() << ": "
                          << text.toStdString();
            return MsgResult::Cancel;
        }
        const Question q = script.front();
        script.pop_front();
        EXPECT_EQ(text, q.text);
        EXPECT_EQ(title, q.title);
        EXPECT_EQ(buttons, q.buttons);
        EXPECT_EQ(icon, q.icon);
        return q.pressed;
    }
    void showMessage(const QString& text, bool) override { notices << text; }
    void showPrompt(int p, const QString&) override { prompts.push_back(p); }
    QRect panelGeometry(int p) override
    {
        return p == 1 ? QRect(8, 60, 306, 264) : QRect(318, 60, 306, 264);
    }
    int textHeight(const PanelFont&, const QString&) override { return 13; }
};

// A sandbox with both panels on folders of drive C:, answered by a ScriptedUi that must
// have used its whole script by the end of each test.
class OpsFixture : public ::testing::Test {
protected:
    OpsFixture()
    {
        st.Ui = &ui;
        st.S.Pattern = "*.*";
        st.S.Sort = "Name";
        st.S.ReverseSort = "No";
        st.S.ShowHiddenFiles = "No";
        st.S.SelectFolders = "No";
        st.S.UseTextEditor = "No";
        st.FileColour = 0x000000;
        st.SelectedColour = 0x0000FF;
        st.EntryHeight = 13;
        st.RowsPerColumn = 20;
    }
    void TearDown() override
    {
        EXPECT_TRUE(ui.script.empty()) << ui.script.size() << " question(s) never asked";
    }
    void open(int p, const QString& path)
    {
        st.Panel[p].PanelPath = path;
        st.Panel[p].PanelDrive = path.left(1);
        ReadPanel(st, p);
    }
    QStringList names(int p = 1) const
    {
        QStringList out;
        for (const QString& n : st.Panel[p].Record.Names)
            out << n;
        return out;
    }
    // Cursor on the entry of that name (scrolls it into view).
    void cursorOn(const QString& name, int p = 1)
    {
        const auto& n = st.Panel[p].Record.Names;
        const auto it = std::find(n.begin(), n.end(), name);
        ASSERT_NE(it, n.end()) << name.toStdString();
        st.Panel[p].FirstColumn = 0;
        st.Panel[p].CursorSlot = it - n.begin();
    }
    QString cursorName(int p = 1) const
    {
        const PanelState& ps = st.Panel[p];
        return ps.Record.Names[std::size_t(ps.CursorSlot + ps.FirstColumn * st.RowsPerColumn)];
    }

    Sandbox sb;
    VnState st = sb.state();
    ScriptedUi ui;
};

// Files under C: by their exact host bytes, for names QFile cannot spell.
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

inline QByteArray HostC(const Sandbox& sb, const QByteArray& rel)
{
    return QFile::encodeName(sb.dir.path()) + "/c/" + rel;
}
inline void MakeRawFile(const Sandbox& sb, const QByteArray& rel, const QByteArray& content)
{
    const int fd = ::open(HostC(sb, rel).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << rel.toStdString();
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}
inline bool RawExists(const Sandbox& sb, const QByteArray& rel)
{
    struct stat s;
    return ::lstat(HostC(sb, rel).constData(), &s) == 0;
}
inline QByteArray RawRead(const Sandbox& sb, const QByteArray& rel)
{
    QByteArray out;
    const int fd = ::open(HostC(sb, rel).constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, n);
    ::close(fd);
    return out;
}
