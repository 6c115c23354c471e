#include "frmMain.h"

#include "Conjugation.h"
#include "ctlGermanText.h"
#include "KeyCodes.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Designed positions and sizes are twips; 15 twips make a pixel.
constexpr int px(int twips) { return twips / 15; }

constexpr int frameTop = 840;
constexpr int formRowTops[5] = {360, 720, 1080, 1440, 1800};

// Around and between the columns, as designed.
constexpr int columnMargin = px(120);
constexpr int columnGap = px(2520) - px(120) - px(2175);
// Room kept for a window manager's border when the window has to fit the screen.
constexpr int windowBorderRoom = 24;
// The smallest font the forms shrink to on a narrow screen.
constexpr qreal smallestFormPoints = 6;

template <size_t N>
std::array<int, N> maxOf(std::array<int, N> a, const std::array<int, N>& b)
{
    for (size_t i = 0; i < N; ++i)
        a[i] = std::max(a[i], b[i]);
    return a;
}

int windowWidthFor(const std::array<int, 4>& columns)
{
    int width = 2 * columnMargin + columnGap * int(columns.size() - 1);
    for (int column : columns)
        width += column;
    return width;
}

QFont arial(qreal pointSize, bool bold = false)
{
    QFont font(u"Arial"_s);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void setTextColor(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// A one-pixel line of the separator, filled with a palette colour.
void addLine(QWidget* parent, const char* name, int y, QPalette::ColorRole role)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setGeometry(px(120), px(y), px(2400) - px(120), 1);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(role));
    line->setPalette(palette);
    line->setAutoFillBackground(true);
}

const QColor blue(0, 0, 255);

} // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"Спряжение глаголов"_s);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(9975), px(3975));
    setFont(arial(11.25));

    lblVerb = label(this, u"lblVerb"_s, u"Глагол"_s, 120, 300);
    lblVerb->setFixedSize(px(735), px(255));

    txtInfinitiv = new ctlGermanText(this);
    txtInfinitiv->setObjectName(u"txtInfinitiv"_s);
    txtInfinitiv->setGeometry(px(1080), px(240), px(2655), px(375));

    cmdConjugate = new QPushButton(u"Спрячь!"_s, this);
    cmdConjugate->setObjectName(u"cmdConjugate"_s);
    cmdConjugate->setGeometry(px(3720), px(240), px(1215), px(375));
    cmdConjugate->setVisible(false);

    fraPrasens = frame("fraPrasens", u"Präsens"_s, 120, 2175, 2175);
    fraImperativ = frame("fraImperativ", u"Imperativ"_s, 2520, 2175, 2175);
    fraImperfekt = frame("fraImperfekt", u"Imperfekt"_s, 4920, 2175, 2175);
    fraPerfekt = frame("fraPerfekt", u"Perfekt"_s, 7320, 2535, 3015);

    const QString persons[5] = {u"ich"_s, u"du"_s, u"er"_s, u"wir"_s, u"ihr"_s};
    const QString perfect[5] = {u"ich habe"_s, u"du hast"_s, u"er hat"_s, u"wir haben"_s, u"ihr habt"_s};
    for (int i = 0; i < 5; ++i) {
        const QString index = u"(%1)"_s.arg(i);
        lblPrasens[i] = label(fraPrasens, u"lblPrasens"_s + index, persons[i], 120, formRowTops[i]);
        lblImperfekt[i] = label(fraImperfekt, u"lblImperfekt"_s + index, persons[i], 120, formRowTops[i]);
        lblPerfekt[i] = label(fraPerfekt, u"lblPerfekt"_s + index, perfect[i], 120, formRowTops[i]);
    }
    const QString imperativeTexts[3] = {u"du"_s, u"wir"_s, u"ihr"_s};
    const int imperativeTops[3] = {720, 1440, 1800};
    for (int i = 0; i < 3; ++i)
        lblImperativ[i] = label(fraImperativ, u"lblImperativ(%1)"_s.arg(i), imperativeTexts[i], 120,
                                imperativeTops[i]);

    addLine(fraPerfekt, "linShadow", 2160, QPalette::Dark);
    addLine(fraPerfekt, "linHighlight", 2175, QPalette::Light);

    QFont optionFont(u"MS Sans Serif"_s);
    optionFont.setPointSizeF(12);
    optionFont.setBold(false);  // not the frame's bold
    const QString auxiliaries[2] = {u"haben"_s, u"sein"_s};
    const int optionTops[2] = {2280, 2640};
    for (int i = 0; i < 2; ++i) {
        optSein[i] = new QRadioButton(auxiliaries[i], fraPerfekt);
        optSein[i]->setObjectName(u"optSein(%1)"_s.arg(i));
        optSein[i]->setGeometry(px(120), px(optionTops[i]), px(1215), px(255));
        optSein[i]->setFont(optionFont);
        setTextColor(optSein[i], blue);
    }
    optSein[0]->setChecked(true);  // before the connections: the design texts stay

    // Every label takes the window's font name, size and bold flag.
    for (QLabel* l : findChildren<QLabel*>()) {
        QFont f = l->font();
        f.setFamily(font().family());
        f.setPointSizeF(font().pointSizeF());
        f.setBold(font().bold());
        l->setFont(f);
        l->adjustSize();  // the form labels size themselves to their text
    }
    // A desktop font wider than the designed one still shows the caption whole.
    lblVerb->setFixedSize(lblVerb->size().expandedTo(lblVerb->sizeHint()));
    fitColumns();

    connect(txtInfinitiv, &ctlGermanText::Change, this, &frmMain::conjugate);
    connect(txtInfinitiv, &ctlGermanText::KeyDown, this, &frmMain::txtInfinitiv_KeyDown);
    connect(cmdConjugate, &QPushButton::clicked, this, &frmMain::conjugate);
    for (QRadioButton* option : optSein)
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                conjugate();
        });

    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QGroupBox* frmMain::frame(const char* name, const QString& caption, int x, int width, int height)
{
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(px(x), px(frameTop), px(width), px(height));
    box->setFont(arial(9.75, true));
    setTextColor(box, blue);
    return box;
}

QLabel* frmMain::label(QWidget* parent, const QString& name, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(px(x), px(y));
    // The frames' blue is for their captions only.
    setTextColor(l, QApplication::palette().color(QPalette::WindowText));
    return l;
}

void frmMain::conjugate()
{
    const ConjugationTable table = ConjugateText(txtInfinitiv->Text(), optSein[1]->isChecked());
    auto show = [](QLabel* l, const QString& text) {
        l->setText(text);
        l->adjustSize();
    };
    for (int i = 0; i < 5; ++i) {
        show(lblPrasens[i], table.Prasens[i]);
        show(lblImperfekt[i], table.Imperfekt[i]);
        show(lblPerfekt[i], table.Perfekt[i]);
    }
    for (int i = 0; i < 3; ++i)
        show(lblImperativ[i], table.Imperativ[i]);
    fitColumns();
}

// The designed columns are wide enough for short verbs in the designed font only. Each
// column grows to its longest form, keeping the margin the forms have on the left also
// on the right; the window grows with them. A column keeps its width for shorter verbs so
// that the window does not jump while the user edits. Where the window would get wider
// than the screen, the forms' font shrinks until they fit.
void frmMain::fitColumns()
{
    const std::array<QGroupBox*, 4> frames = {fraPrasens, fraImperativ, fraImperfekt, fraPerfekt};
    static constexpr std::array<int, 4> designed = {px(2175), px(2175), px(2175), px(2535)};
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() - windowBorderRoom : INT_MAX;

    auto needed = [&] {
        std::array<int, 4> widths = designed;
        for (size_t i = 0; i < frames.size(); ++i)
            for (const QLabel* l : frames[i]->findChildren<QLabel*>())
                widths[i] = std::max(widths[i], l->x() + l->sizeHint().width() + columnMargin);
        return widths;
    };
    auto setFormPoints = [&](qreal points) {
        for (QGroupBox* frame : frames)
            for (QLabel* l : frame->findChildren<QLabel*>()) {
                QFont f = l->font();
                if (f.pointSizeF() != points) {
                    f.setPointSizeF(points);
                    l->setFont(f);
                }
                l->adjustSize();
            }
    };

    qreal points = font().pointSizeF();
    setFormPoints(points);
    std::array<int, 4> widths = maxOf(columnWidths, needed());
    if (windowWidthFor(widths) > room) {
        // Too wide: first give up the width kept from earlier verbs, then shrink the font.
        widths = needed();
        while (windowWidthFor(widths) > room && points > smallestFormPoints) {
            points = std::max(smallestFormPoints, points - 0.25);
            setFormPoints(points);
            widths = needed();
        }
    }
    columnWidths = widths;

    int x = columnMargin;
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i]->setGeometry(x, frames[i]->y(), widths[i], frames[i]->height());
        x += widths[i] + columnGap;
    }
    // The separator spans the perfect column as designed, whatever its width.
    for (QWidget* line : {fraPerfekt->findChild<QWidget*>(u"linShadow"_s),
                          fraPerfekt->findChild<QWidget*>(u"linHighlight"_s)})
        line->resize(widths[3] - px(120) - (px(2535) - px(2400)), line->height());
    const int width = windowWidthFor(widths);
    if (width == this->width())
        return;
    setFixedSize(width, height());
    // Growing to the right must not push the window off the screen.
    if (screen) {
        const QRect available = screen->availableGeometry();
        const QRect outer = frameGeometry();
        int left = std::min(outer.left(), available.right() + 1 - outer.width());
        left = std::max(left, available.left());
        if (left != outer.left())
            move(pos() + QPoint(left - outer.left(), 0));
    }
}

void frmMain::SelectVerb()
{
    txtInfinitiv->SetSelStart(0);
    txtInfinitiv->SetSelLength(static_cast<int>(txtInfinitiv->Text().size()));
    txtInfinitiv->setFocus();
}

// A key that a control ignores travels on to its parents and is seen again; only Esc
// acts here, and it stops at its first sight.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const qint16 keyCode = KeyCodes::FromQtKey(key->key());
        Form_KeyDown(keyCode, KeyCodes::ShiftState(key->modifiers()));
        if (keyCode == KeyCodes::Escape)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::Form_KeyDown(qint16 KeyCode, qint16)
{
    if (KeyCode == KeyCodes::Escape)
        close();
}

void frmMain::txtInfinitiv_KeyDown(qint16& KeyCode, qint16&)
{
    if (KeyCode == KeyCodes::Enter)
        conjugate();
}
