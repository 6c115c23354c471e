#pragma once
// frmMain: the conjugator's only window. The user types a German infinitive into
// txtInfinitiv and sees, at every keystroke, its present, imperative, simple past and
// perfect in four framed columns; optSein chooses haben or sein for the perfect.
// Esc closes the window, which ends the program.

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ctlGermanText;

class frmMain : public QWidget {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);

    // Selects the whole verb text and gives the verb box the focus.
    void SelectVerb();

protected:
    // Sees every key before the controls do (the classic key preview).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void conjugate();
    void Form_KeyDown(qint16 KeyCode, qint16 Shift);
    void txtInfinitiv_KeyDown(qint16& KeyCode, qint16& Shift);

    QGroupBox* frame(const char* name, const QString& caption, int x, int width, int height);
    void fitColumns();
    QLabel* label(QWidget* parent, const QString& name, const QString& text, int x, int y);

    QLabel* lblVerb;
    ctlGermanText* txtInfinitiv;
    QPushButton* cmdConjugate;
    QGroupBox* fraPrasens;
    QGroupBox* fraImperativ;
    QGroupBox* fraImperfekt;
    QGroupBox* fraPerfekt;
    std::array<QLabel*, 5> lblPrasens;
    std::array<QLabel*, 3> lblImperativ;
    std::array<QLabel*, 5> lblImperfekt;
    std::array<QLabel*, 5> lblPerfekt;
    std::array<QRadioButton*, 2> optSein;
    // The columns' widths so far: they grow for a long form and keep that width.
    std::array<int, 4> columnWidths{};
};
