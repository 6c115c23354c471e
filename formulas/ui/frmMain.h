#pragma once
// The only window of Formulon. The left frame writes a formula list, the right frame
// searches a list for a decimal value; each box is checked as the focus leaves it.
// Jobs run on a worker thread while the window waits, disabled, and keeps repainting.

#include "Dialogs.h"

#include <QWidget>
#include <cstdint>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace formulon {

class frmMain : public QWidget {
    Q_OBJECT
public:
    frmMain(const QString& programFolder, Dialogs& dialogs, QWidget* parent = nullptr);

    QString OutputPath() const { return OutputFile; }
    QString InputPath() const { return InputFile; }
    QString ResultsPath() const { return ResultsFile; }
    double Accuracy() const { return AccuracyValue; }
    int N() const { return Numbers; }
    bool IsBusy() const { return Busy; }

    std::int64_t FormulasFound = 0;  // hits of the current or last search

    // Runs before and after each job while the window is busy (tests look at it there).
    std::function<void()> BusyProbe;
    // Runs on the job's own thread before each job (tests make a job fail there).
    std::function<void()> JobProbe;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QString InFolder(const QString& name) const;
    // The check of the box the focus left, if one is due; false when it was refused
    // (the focus is then back in the box).
    bool CheckPending();
    bool Validate(QLineEdit* box);
    void ReleaseButtons();
    // Runs job off the window's thread while the window is busy; what made it fail, or
    // "" when it ran through.
    QString RunBusy(const QString& caption, const std::function<void()>& job);
    void Open(const QString& path);

    void cmdGOList_Click();
    void cmdView_Click();
    void cmdGOPick_Click();
    void cmdViewLog_Click();

    const QString ProgramFolder;
    Dialogs& Dlg;

    QGroupBox* fraFuncList;
    QLabel* lblOrder;
    QLineEdit* txtOrder;
    QLabel* lblFileName;
    QLineEdit* txtFileName;
    QPushButton* cmdView;
    QPushButton* cmdGOList;
    QGroupBox* fraPickFormula;
    QLabel* lblInputFileName;
    QLineEdit* txtInputFileName;
    QLabel* lblValue;
    QLineEdit* txtValue;
    QLabel* lblInaccuracy;
    QLineEdit* txtInaccuracy;
    QLabel* lblNumbers;
    QLineEdit* txtNumbers;
    QPushButton* cmdGOPick;
    QPushButton* cmdViewLog;

    QString OutputFile;
    QString InputFile;
    QString ResultsFile;
    double AccuracyValue = 0.01;
    double TargetValue = 0;
    int Numbers = 5;

    QLineEdit* Pending = nullptr;  // a box the focus left whose check has not run yet
    bool Checking = false;
    bool Busy = false;
};

} // namespace formulon
