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

using namespace Qt::Literals::StringLiterals;

namespace {

// Designed positions and sizes are twips; 15 twips make a pixel.
constexpr int px(int twips) { return twips / 15; }

constexpr int frameTop = 840;
constexpr int formRowTops[5] = {360, 720, 1080, 1440, 1800};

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
