/*
 * Builds a fixed-size dialog whose hint area is painted by a small widget of its own, with the two
 * labels laid over it. The current hint is held as a 1-based number; the random start, the Next
 * Tip button and the direct setter each change that number and then call DisplayCurrentTip, which
 * puts the text into the label. The check box writes to the caller's settings at once and then
 * calls the save function. Settings and title-bar colour are held by reference, so both must
 * outlive the window.
 */
#include "Tip.h"

#include "tools/messages/ui/WindowOwner.h"

#include "panels/ui/PanelPainting.h"
#include "core/Settings.h"
#include "tools/tips/Tips.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRandomGenerator>

namespace {
// The white area behind the hint: plain, or a gradient from white to the title-bar colour.
class TipArea : public QWidget {
public:
    // Keeps references, not copies, so each repaint uses the current gradient switch and colour.
    TipArea(const Settings& settings, const Colour& titleBarColour, QWidget* parent)
        : QWidget(parent), settings_(settings), titleBarColour_(titleBarColour)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (settings_.ItemGradientFill)
            GradientFill(p, size(), titleBarColour_, 0xFFFFFF, -2, false);   // white to the title bar colour
        else
            p.fillRect(rect(), Qt::white);
        // A light bulb.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(QColor(255, 240, 120));
        // The bulb spans 12 to 36 across, which the layout's left margin of 48 keeps free of text.
        p.drawEllipse(QRectF(12, 10, 24, 24));
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(18, 33, 12, 8));
        p.drawLine(QPointF(18, 37), QPointF(30, 37));
        p.setPen(QPen(QColor(200, 120, 0), 1.2));
        p.drawLine(QPointF(20, 28), QPointF(24, 18));
        p.drawLine(QPointF(24, 18), QPointF(28, 28));
    }

private:
    const Settings& settings_;
    const Colour& titleBarColour_;
};
} // namespace

Tip::Tip(Settings& settings, const Colour& titleBarColour, std::function<void()> saveSettings,
         QWidget* parent)
    : QDialog(parent), settings_(settings), titleBarColour_(titleBarColour),
      saveSettings_(std::move(saveSettings))
{
    setObjectName(QStringLiteral("Tip"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    picture_ = new TipArea(settings_, titleBarColour_, this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    label1_ = new QLabel(QStringLiteral("Did you know..."), picture_);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont bold = label1_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    label1_->setFont(bold);
    lblTipText_ = new QLabel(picture_);
    lblTipText_->setObjectName(QStringLiteral("lblTipText"));
    // Plain text keeps the four leading blanks of a hint, which rich text would collapse.
    lblTipText_->setTextFormat(Qt::PlainText);
    lblTipText_->setWordWrap(true);
    lblTipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* pl = new QGridLayout(picture_);
    pl->setContentsMargins(48, 12, 12, 12);
    pl->addWidget(label1_, 0, 0);
    pl->addWidget(lblTipText_, 1, 0);
    pl->setRowStretch(1, 1);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setDefault(true);
    next_ = new QPushButton(QStringLiteral("&Next Tip"), this);
    next_->setObjectName(QStringLiteral("cmdNextTip"));
    // Without this, Next Tip would become the default button on taking the focus, and Enter would
    // no longer mean OK.
    next_->setAutoDefault(false);
    chk_ = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    chk_->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));

    auto* g = new QGridLayout(this);
    g->addWidget(picture_, 0, 0, 3, 1);
    g->addWidget(ok_, 0, 1);
    g->addWidget(next_, 1, 1);
    g->addWidget(chk_, 3, 0);
    g->setRowStretch(2, 1);
    const int w = fontMetrics().horizontalAdvance(QLatin1Char('W')) * 28;
    picture_->setFixedWidth(w);
    // Tall enough for the longest hint.
    int tallest = 0;
    // The width less 60 is what the layout margins, 48 left and 12 right, leave for the text. The
    // 2000 is only a generous height for the wrapped text to be measured in.
    for (const QString& t : TipTexts())
        tallest = std::max(tallest, lblTipText_->fontMetrics()
                                        .boundingRect(QRect(0, 0, w - 60, 2000), Qt::TextWordWrap, t)
                                        .height());
    // Of the 48, the top and bottom margins take 24; the rest is room for the spacing between the
    // labels.
    picture_->setFixedHeight(tallest + label1_->sizeHint().height() + 48);
    g->setSizeConstraint(QLayout::SetFixedSize);

    {
        // The hint stands on the white area (or its gradient), whatever the desktop's
        // scheme makes of the window's text colour.
        const QColor behind = settings_.ItemGradientFill
                                  ? Midway(Qt::white, ToQColor(titleBarColour_))
                                  : QColor(Qt::white);
        // Worked out once, here: a later change of gradient or colour repaints the area but leaves
        // the text colour as it was.
        QPalette pal = lblTipText_->palette();
        pal.setColor(QPalette::WindowText, ContrastingText(behind));
        lblTipText_->setPalette(pal);
        label1_->setPalette(pal);
    }
    chk_->setChecked(settings_.ShowTipsAtStartUp);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(next_, &QPushButton::clicked, this, &Tip::nextTip);
    // The clicked signal comes from a click, not from setChecked, so showing the stored state
    // saves nothing. The save function may be empty, hence the test.
    connect(chk_, &QCheckBox::clicked, this, [this](bool checked) {
        settings_.ShowTipsAtStartUp = checked;
        if (saveSettings_)
            saveSettings_();
    });
    LoadTips();
    CentreOnScreenByFrame(this);
}

void Tip::LoadTips()
{
    // Seeded from the time of day, as each start should show another hint.
    QRandomGenerator rng(quint32(QTime::currentTime().msecsSinceStartOfDay()));
    // generateDouble yields a value from 0 up to but not including 1, the range FirstTip expects.
    current_ = FirstTip(rng.generateDouble());
    DisplayCurrentTip();
}

void Tip::DisplayCurrentTip()
{
    // A number outside the list gives an empty string here instead of an invalid access.
    lblTipText_->setText(TipTexts().value(current_ - 1));
}

void Tip::nextTip()
{
    current_ = NextTip(current_);
    DisplayCurrentTip();
}

// The number is 1-based and stored unchecked: 0 shows an empty hint, and Next Tip then goes to 1.
void Tip::setCurrentTip(int n)
{
    current_ = n;
    DisplayCurrentTip();
}
