/*
 * Runs the main window: two frames of input boxes, one to build a formula list and one to search a
 * list for a value. Leaving a filtered box marks it in Pending, and CheckPending validates it,
 * either from a zero timer or from the start of a button handler, whichever comes first. The two
 * Go handlers then hand their work to RunBusy, which runs it on a worker thread while a nested
 * event loop keeps the disabled window painted. Busy and Checking keep focus changes caused by
 * those steps from starting another check.
 */
#include "frmMain.h"

#include "FormulaList.h"
#include "FormulaSearch.h"
#include "NumberText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <cmath>
#include <thread>

namespace formulon {

namespace {

constexpr int TwipsPerPixel = 15;
// Positions below are given in twips; the division drops any remainder, so 255 becomes 17 pixels
// and 285 becomes 19.
int Px(int twips) { return twips / TwipsPerPixel; }

const QString Title = QStringLiteral("Formulon");

template <class W>
W* Place(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(Px(left), Px(top), Px(width), Px(height));
    return widget;
}

} // namespace

frmMain::frmMain(const QString& programFolder, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      ProgramFolder(programFolder), Dlg(dialogs)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Title);
    BuildControls();

    // BuildControls has already filled the boxes, before any signal is connected, so the paths and
    // numbers are taken from the default texts once here; later edits of the names arrive through
    // textChanged.
    OutputFile = InFolder(txtFileName->text());
    InputFile = InFolder(txtInputFileName->text());
    ResultsFile = InFolder(QStringLiteral("Results.txt"));
    cmdViewLog->setEnabled(QFileInfo(ResultsFile).isFile());
    AccuracyValue = ReadNumber(txtInaccuracy->text());
    Numbers = static_cast<int>(std::lround(ReadNumber(txtNumbers->text())));

    connect(txtFileName, &QLineEdit::textChanged, this,
            [this](const QString& name) { OutputFile = InFolder(name); });
    connect(txtInputFileName, &QLineEdit::textChanged, this,
            [this](const QString& name) { InputFile = InFolder(name); });
    connect(cmdGOList, &QPushButton::clicked, this, &frmMain::cmdGOList_Click);
    connect(cmdView, &QPushButton::clicked, this, &frmMain::cmdView_Click);
    connect(cmdGOPick, &QPushButton::clicked, this, &frmMain::cmdGOPick_Click);
    connect(cmdViewLog, &QPushButton::clicked, this, &frmMain::cmdViewLog_Click);
    // txtValue is left out: it starts empty, and cmdGOPick_Click tests it when the search is asked
    // for.
    for (QLineEdit* box : {txtOrder, txtFileName, txtInputFileName, txtInaccuracy, txtNumbers})
        box->installEventFilter(this);
    // The boxes hold bare names; the folder they are kept in is named where one looks.
    const QString kept = QStringLiteral("In %1").arg(QDir::toNativeSeparators(ProgramFolder));
    for (QWidget* w : std::initializer_list<QWidget*>{txtFileName, txtInputFileName, cmdViewLog})
        w->setToolTip(kept);

    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void frmMain::BuildControls()
{
    // The classic dialog font: the designed sizes leave room for nothing larger.
    QFont small = font();
    small.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                       QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                       small.family()});
    small.setPixelSize(11);
    setFont(small);
    setFixedSize(Px(4575), Px(3510));

    fraFuncList = Place(new QGroupBox(QStringLiteral("Function list"), this), "fraFuncList",
                        120, 120, 1575, 3255);
    lblOrder = new QLabel(QStringLiteral("Order"), fraFuncList);
    lblOrder->setObjectName(QStringLiteral("lblOrder"));
    lblOrder->move(Px(120), Px(360));
    lblOrder->adjustSize();
    txtOrder = Place(new QLineEdit(QStringLiteral("2"), fraFuncList), "txtOrder",
                     600, 360, 255, 285);
    lblFileName = Place(new QLabel(QStringLiteral("Output file name:"), fraFuncList),
                        "lblFileName", 120, 720, 1335, 255);
    txtFileName = Place(new QLineEdit(QStringLiteral("FuncList.txt"), fraFuncList),
                        "txtFileName", 120, 960, 1095, 285);
    cmdView = Place(new QPushButton(QStringLiteral("View"), fraFuncList), "cmdView",
                    120, 1320, 1095, 255);
    cmdView->setEnabled(false);
    cmdGOList = Place(new QPushButton(QStringLiteral("Go"), fraFuncList), "cmdGOList",
                      120, 1800, 1095, 255);

    fraPickFormula =
        Place(new QGroupBox(QStringLiteral("Pick formula for decimal value"), this),
              "fraPickFormula", 1800, 120, 2655, 3255);
    lblInputFileName = Place(new QLabel(QStringLiteral("Input file name:"), fraPickFormula),
                             "lblInputFileName", 120, 255, 1335, 255);
    txtInputFileName = Place(new QLineEdit(QStringLiteral("FuncList.txt"), fraPickFormula),
                             "txtInputFileName", 120, 480, 1455, 285);
    lblValue = Place(new QLabel(QStringLiteral("Value:"), fraPickFormula), "lblValue",
                     120, 840, 1455, 255);
    txtValue = Place(new QLineEdit(fraPickFormula), "txtValue", 120, 1080, 1455, 285);
    lblInaccuracy = Place(new QLabel(QStringLiteral("Accuracy:"), fraPickFormula),
                          "lblInaccuracy", 120, 1440, 1455, 255);
    txtInaccuracy = Place(new QLineEdit(QStringLiteral("0.01"), fraPickFormula),
                          "txtInaccuracy", 120, 1680, 1455, 285);
    lblNumbers = Place(new QLabel(QStringLiteral("Use natural numbers up to:"), fraPickFormula),
                       "lblNumbers", 120, 2040, 1935, 255);
    txtNumbers = Place(new QLineEdit(QStringLiteral("5"), fraPickFormula), "txtNumbers",
                       120, 2280, 1455, 285);
    cmdGOPick = Place(new QPushButton(QStringLiteral("Go"), fraPickFormula), "cmdGOPick",
                      120, 2760, 855, 285);
    cmdViewLog = Place(new QPushButton(QStringLiteral("View results!"), fraPickFormula),
                       "cmdViewLog", 1200, 2760, 1095, 285);

    // Fonts here run wider than the designed one: a caption that would be cut off
    // takes what room its frame has.
    for (QLabel* label : findChildren<QLabel*>()) {
        // Keeps 4 pixels free at the frame's right edge. lblNumbers starts at pixel 8 in a frame
        // 177 wide, so it may grow from 129 to at most 165.
        const int room = label->parentWidget()->width() - label->x() - 4;
        const int needed = label->sizeHint().width();
        if (needed > label->width())
            label->resize(std::min(needed, room), label->height());
    }

    // Tab order as designed: the left frame, then the right.
    QWidget* order[] = {txtOrder, txtFileName, cmdView, cmdGOList, txtInputFileName,
                        txtValue, txtInaccuracy, txtNumbers, cmdGOPick, cmdViewLog};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QString frmMain::InFolder(const QString& name) const
{
    // The name is appended as it stands, without a second slash when the folder is the root; an
    // empty name gives the folder's own path.
    return ProgramFolder.endsWith(QLatin1Char('/')) ? ProgramFolder + name
                                                    : ProgramFolder + QLatin1Char('/') + name;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !Busy && !Checking) {
        // Only a move to another control of this window is leaving the box; switching
        // windows or opening a context menu is not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The filter is installed on line edits only, which makes this cast valid. The check
            // waits for the event loop, so no message box opens in the middle of a focus change.
            Pending = static_cast<QLineEdit*>(watched);
            QTimer::singleShot(0, this, [this] { CheckPending(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool frmMain::CheckPending()
{
    QLineEdit* box = Pending;
    // Cleared first, so the timer and a button handler can't both check the same departure: the
    // later one finds nothing and returns true.
    Pending = nullptr;
    if (!box || Checking)
        return true;
    // A message box and the setFocus below move the focus again; Checking makes eventFilter ignore
    // that, or one refusal could set off the next.
    Checking = true;
    const bool accepted = Validate(box);
    if (!accepted) {
        ReleaseButtons();
        box->setFocus(Qt::OtherFocusReason);  // stay in the box
    }
    Checking = false;
    return accepted;
}

// Tests one box by the rule for it and tells the user when the text is refused. Of the numeric
// boxes, just txtNumbers has its value stored here; order and accuracy are read again from their
// boxes when Go is pressed.
bool frmMain::Validate(QLineEdit* box)
{
    const QString text = box->text();
    auto refuse = [&](const QString& message) {
        ReleaseButtons();
        Dlg.Message(this, message);
        return false;
    };
    if (box == txtOrder) {
        if (!IsWholeInRange(text, MinOrder, MaxOrder))
            return refuse(QStringLiteral("Input an integer value from 1 to 3"));
    } else if (box == txtInaccuracy) {
        // Zero is refused and 1 accepted. Negating the whole range test also turns away a NaN, for
        // which both comparisons are false.
        const double v = ReadNumber(text);
        if (!IsNumeric(text) || !(v > 0 && v <= 1))
            return refuse(QStringLiteral("Input a real value from 0 to 1"));
    } else if (box == txtNumbers) {
        if (!IsWholeInRange(text, 1, 1000))
            return refuse(QStringLiteral("Input an integer value from 1 to 1000"));
        Numbers = static_cast<int>(ReadNumber(text));
    } else if (box == txtFileName) {
        bool ok = !text.isEmpty();
        // OutputFile already follows the text of this box. Answering No to the overwrite question
        // leads to the refusal below, so the focus returns to the box for another name.
        if (ok && QFileInfo(OutputFile).isFile()) {
            ReleaseButtons();
            ok = Dlg.YesNo(this, QStringLiteral("File already exists. Overwrite?"),
                           QStringLiteral("Confirm overwrite"));
        }
        if (!ok)
            return refuse(QStringLiteral("Input file name!"));
        cmdGOList->setEnabled(true);
    } else if (box == txtInputFileName) {
        if (text.isEmpty())
            return refuse(QStringLiteral("Input file name!"));
        // Undoes the disabling in cmdGOPick_Click after a missing input file; whether the file
        // exists now is tested at the next click.
        cmdGOPick->setEnabled(true);
    }
    return true;
}

// A button pressed as the focus left a box loses its release to a message box; it
// must not stay drawn down.
void frmMain::ReleaseButtons()
{
    for (QPushButton* b : {cmdView, cmdGOList, cmdGOPick, cmdViewLog})
        b->setDown(false);
}

QString frmMain::RunBusy(const QString& caption, const std::function<void()>& job)
{
    QWidget* focus = focusWidget();
    // Set before the window is disabled, because disabling takes the focus from the current box
    // and eventFilter would take that for leaving it.
    Busy = true;
    setEnabled(false);
    setWindowTitle(caption);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (BusyProbe)
        BusyProbe();

    // The job runs on its own thread; this loop keeps the disabled window painted.
    QEventLoop loop;
    QString failure;
    std::thread worker([&] {
        try {
            if (JobProbe)
                JobProbe();
            job();
        } catch (const std::exception& e) {
            // Callers read an empty text as success, so an exception without a message gets a
            // general one.
            failure = QString::fromLocal8Bit(e.what());
            if (failure.isEmpty())
                failure = QStringLiteral("The work stopped with an error.");
        } catch (...) {
            // An exception leaving a thread's function would end the whole program.
            failure = QStringLiteral("The work stopped with an error.");
        }
        // Queued, so quit runs on the loop's own thread, and a job that ends before exec starts
        // still ends the loop: the event waits until exec processes it.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The worker uses loop, failure and job by reference, so it must have ended before this method
    // returns; the join also makes its writes visible here.
    worker.join();

    if (BusyProbe)
        BusyProbe();
    QApplication::restoreOverrideCursor();
    setWindowTitle(Title);
    setEnabled(true);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    // Cleared last, so that giving the focus back does not queue a check.
    Busy = false;
    return failure;
}

void frmMain::Open(const QString& path)
{
    if (!Dlg.ShellOpen(path))
        Dlg.Message(this, path + QStringLiteral(" could not be opened!"));
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (Busy)
        event->ignore();  // a job has no cancel; the window closes once it is done
    else
        QWidget::closeEvent(event);
}

void frmMain::cmdGOList_Click()
{
    // The click can arrive before the timer of the box just left has fired, so the check is made
    // now and a refused box stops the work.
    if (!CheckPending())
        return;
    // CheckPending covers at most the box just left, so the order is tested again before it is
    // used.
    if (!IsWholeInRange(txtOrder->text(), MinOrder, MaxOrder)) {
        Dlg.Message(this, QStringLiteral("Input an integer value from 1 to 3"));
        return;
    }
    const int order = static_cast<int>(ReadNumber(txtOrder->text()));
    const QString path = OutputFile;
    QString message;
    const QString failure = RunBusy(QStringLiteral("Building function list, please wait..."),
                                    [&] { message = WriteFormulaList(order, path); });
    if (!failure.isEmpty())
        message = QStringLiteral("The function list was not built: ") + failure;
    if (!message.isEmpty()) {
        Dlg.Message(this, message);
        return;
    }
    cmdView->setEnabled(true);
}

void frmMain::cmdView_Click()
{
    if (!CheckPending())
        return;
    // The list may have been removed since it was built, or the name changed to a file that does
    // not exist; the button then goes off without a message.
    if (QFileInfo(OutputFile).isFile())
        Open(OutputFile);
    else
        cmdView->setEnabled(false);
}

void frmMain::cmdGOPick_Click()
{
    if (!CheckPending())
        return;
    const FileKind input = KindOf(InputFile);
    if (input == FileKind::Missing || input == FileKind::Folder) {
        cmdGOPick->setEnabled(false);
        Dlg.Message(this, InputFile + QStringLiteral(" was not found!"));
        return;
    }
    if (!IsNumeric(txtValue->text())) {
        Dlg.Message(this, QStringLiteral("Input value!"));
        return;
    }
    AccuracyValue = ReadNumber(txtInaccuracy->text());
    if (!(AccuracyValue > 0 && AccuracyValue <= 1)) {
        Dlg.Message(this, QStringLiteral("Input a real value from 0 to 1"));
        return;
    }
    TargetValue = ReadNumber(txtValue->text());
    FormulasFound = 0;

    SearchInputs in;
    in.InputPath = InputFile;
    in.TargetValue = TargetValue;
    in.Accuracy = AccuracyValue;
    // The last number Validate accepted, or the default 5, not the box read again.
    in.N = Numbers;
    in.ResultsPath = ResultsFile;
    SearchOutcome outcome;
    const QString failure = RunBusy(QStringLiteral("Testing expressions, please wait..."),
                                    [&] { outcome = RunSearch(in); });
    FormulasFound = outcome.FormulasFound;
    // Looked at before any failure is reported, since a search that stopped may still have left a
    // results file.
    cmdViewLog->setEnabled(QFileInfo(ResultsFile).isFile());
    if (!failure.isEmpty()) {
        Dlg.Message(this, QStringLiteral("The search stopped: ") + failure);
        return;
    }
    if (outcome.InputMissing)
        cmdGOPick->setEnabled(false);
    if (!outcome.Completed)
        Dlg.Message(this, outcome.Message);
}

void frmMain::cmdViewLog_Click()
{
    if (!CheckPending())
        return;
    // No test for the file here: Open tells the user when it could not be opened.
    Open(ResultsFile);
}

} // namespace formulon
