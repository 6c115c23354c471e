/*
 * Declares the window's Qt Test cases; QTest::qExec() runs the private slots in the order
 * declared, except that everyFormShownWhole_data() is not a test but supplies the rows for
 * everyFormShownWhole().
 */
#pragma once
#include <QObject>

class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void windowLooks();
    void controlsSitWhereDesigned();
    void labelsTakeTheWindowFont();
    void designTextsBeforeTyping();
    void typingConjugatesAtEveryKeystroke();
    void textThatIsNotYetAVerb();
    void seinChangesOnlyThePerfect();
    void germanShortcutsInTheVerbBox();
    void enterConjugates();
    void hiddenButtonConjugates();
    void escapeClosesTheWindow();
    void selectVerb();
    void everyFormShownWhole_data();
    void everyFormShownWhole();
    void windowKeepsItsWidthWhileTyping();
};
