/*
 * Declares the Qt Test slots for the German text box; the test runner finds them through the
 * meta-object and calls each private slot as a test.
 */
#pragma once
#include <QObject>

class GermanTextTest : public QObject {
    Q_OBJECT

private slots:
    /* Supplies the rows for the slot of the same name without _data, which runs once per row. */
    void shortcutsTypeGermanLetters_data();
    void shortcutsTypeGermanLetters();
    void ordinaryKeysTypeAsUsual();
    void shortcutReplacesTheSelection();
    void shortcutTypesAtTheCaret();
    void letterIsTheShortcutsWholeEffect();
    void shortcutRaisesChange();
    void modifierKeysRaiseKeyDown();
    void keyDownReachesTheHostFirst();
    void hostMayChangeTheKeyCode();
    void hostMayCancelTheLetter();
    void typeText();
    void selectionProperties();
    void propertyWritesTellTheHost();
    void boxFillsTheControl();
    void defaultsAreNotStored();
    void changedPropertiesAreStoredInOrder();
    void storedPropertiesAreReadBack();
};
