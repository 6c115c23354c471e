#pragma once
// ctlGermanText: a one-line text box for keyboards without German letters.
// Ctrl with A, O, U types ä, ö, ü; Ctrl+Shift with them types Ä, Ö, Ü; Ctrl+B types ß.
// The box's text, selection, colours, font and enabled state pass through as
// properties; every write tells the host through PropertyChanged. KeyDown reaches the
// host before the letter is typed, and the host may change the key code it carries.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

class QLineEdit;
class QKeyEvent;
class PropertyBag;

class ctlGermanText : public QWidget {
    Q_OBJECT

public:
    explicit ctlGermanText(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& value);
    int SelLength() const;
    void SetSelLength(int value);
    int SelStart() const;
    void SetSelStart(int value);
    QString SelText() const;
    void SetSelText(const QString& value);
    bool MultiLine() const { return false; }
    QColor ForeColor() const;
    void SetForeColor(const QColor& value);
    QColor BackColor() const;
    void SetBackColor(const QColor& value);
    QFont Font() const;
    void SetFont(const QFont& value);
    bool Enabled() const;
    void SetEnabled(bool value);

    // Replaces the selection by t and leaves the caret right after it.
    void TypeText(const QString& t);

    // The stored properties: Text, SelLength, SelStart, SelText, ForeColor, Font,
    // Enabled, BackColor, each only when it differs from its default.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // The inner box, for focus and for tests that type into it.
    QLineEdit* Box() const { return txt_; }

signals:
    void Change();
    void KeyDown(qint16& KeyCode, qint16& Shift);
    void PropertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class GermanLineEdit;
    // Raises KeyDown, then types the letter of a shortcut; true when one was typed.
    bool handleKey(const QKeyEvent& event);

    void replaceSelection(const QString& value);
    QColor colour(QPalette::ColorRole role) const;
    void setColour(QPalette::ColorRole role, const QColor& value);
    QColor defaultForeColor() const;
    QColor defaultBackColor() const;
    QFont ambientFont() const;

    QLineEdit* txt_;
};
