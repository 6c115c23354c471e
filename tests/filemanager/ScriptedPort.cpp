/*
 * Plays the user from a queue. Both expect functions append to the same script and both boxes take
 * from its front, so the order counts across the two kinds. A box of the wrong kind fails the
 * test, leaves the script as it was and answers as if cancelled. Wrong wording also fails, but
 * uses up the question and gives its scripted answer.
 */
#include "ScriptedPort.h"

#include <gtest/gtest.h>

void ScriptedUi::expectInput(const QString& prompt, const QString& title,
                             const QString& defaultText, std::optional<QString> typed)
{
    script.push_back({true, prompt, title, defaultText, MsgButtons::OkOnly, MsgIcon::None,
                      std::move(typed), MsgResult::Ok});
}

void ScriptedUi::expectBox(const QString& text, const QString& title, MsgButtons buttons,
                           MsgIcon icon, MsgResult pressed)
{
    script.push_back({false, text, title, {}, buttons, icon, std::nullopt, pressed});
}

std::optional<QString> ScriptedUi::inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText)
{
    if (script.empty() || !script.front().input) {
        ADD_FAILURE() << "unexpected input box: " << title.toStdString() << ": "
                      << prompt.toStdString();
        return std::nullopt;
    }
    // Copied, because pop_front destroys the element that front refers to.
    const Question q = script.front();
    script.pop_front();
    EXPECT_EQ(prompt, q.text);
    EXPECT_EQ(title, q.title);
    EXPECT_EQ(defaultText, q.defaultText);
    return q.typed;
}

MsgResult ScriptedUi::messageBox(const QString& text, const QString& title, MsgButtons buttons,
                                 MsgIcon icon, int)
{
    boxes << text;
    // The script is not touched here, so an OK-only question queued in this mode would stay at the
    // front.
    if (lenientReports && buttons == MsgButtons::OkOnly)
        return MsgResult::Ok;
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

