/*
 * Builds a modal box whose text is broken into lines before it reaches the label. The constructor
 * takes the widest allowed line from the screen and from what stands beside the text, then lets a
 * fixed-size layout settle the rest. Run shows the box and returns the button that the click
 * handler stored in Pressed.
 */
#include "MessageDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <algorithm>

namespace formulon {

namespace {

// Room kept for the window manager's border around the box.
constexpr int BorderRoom = 24;

QScreen* ScreenFor(const QWidget* parent)
{
    if (parent && parent->screen())
        return parent->screen();
    return QGuiApplication::primaryScreen();
}

// The longest start of `word` no wider than `limit`: after the last folder separator
// that fits, otherwise after the last whole character that fits (at least one).
qsizetype FittingStart(const QString& word, const QFontMetrics& fm, int limit)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
    qsizetype fits = 0;
    qsizetype afterSeparator = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        if (fits > 0 && fm.horizontalAdvance(word.left(end)) > limit)
            break;
        fits = end;
        const QChar last = word.at(end - 1);
        if ((last == u'/' || last == u'\\') && end < word.size())
            afterSeparator = end;
    }
    return afterSeparator > 0 ? afterSeparator : fits;
}

} // namespace

QStringList MessageDialog::WrapLines(const QString& text, const QFont& font, int limit)
{
    const QFontMetrics fm(font);
    limit = std::max(limit, 1);
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (QString word : paragraph.split(u' ')) {
            // Two blanks in a row give an empty word, which joins as one more blank; at the start
            // of a line it adds nothing, so leading blanks vanish.
            const QString joined = line.isEmpty() ? word : line + u' ' + word;
            if (fm.horizontalAdvance(joined) <= limit) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            // FittingStart returns at least one character even when that is wider than the limit,
            // so the word shrinks on each pass and the loop ends.
            while (fm.horizontalAdvance(word) > limit) {
                const qsizetype cut = FittingStart(word, fm, limit);
                lines << word.left(cut);
                word.remove(0, cut);
            }
            line = word;
        }
        // Runs for an empty paragraph too, which keeps blank lines in the text.
        lines << line;
    }
    return lines;
}

MessageDialog::MessageDialog(QWidget* parent, const QString& title, const QString& text,
                             Icon icon, QDialogButtonBox::StandardButtons buttons)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    // Holds the dialog at the size the layout asks for, so the user cannot resize it and the strut
    // added last takes effect as a least width.
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    const QMargins margins = column->contentsMargins();
    int besideText = margins.left() + margins.right();

    if (icon == Icon::Question) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Icon"));
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this)
                               .pixmap(side, side));
        picture->setAlignment(Qt::AlignTop);
        row->addWidget(picture);
        besideText += side + row->spacing();
    }

    Text = new QLabel(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setTextFormat(Qt::PlainText);
    Text->setWordWrap(false);  // wrapped here, where the screen is known
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(Text, 1);

    const QRect screen = ScreenFor(parent)->availableGeometry();
    const int room = screen.width() - BorderRoom;
    // With 100 pixels beside the text, a screen 1200 wide gives min(800, 1076) = 800, and one 240
    // wide gives min(160, 116) = 116, where the margins and icon decide.
    const int limit = std::min(screen.width() * 2 / 3, room - besideText);
    Text->setText(WrapLines(text, Text->font(), limit).join(u'\n'));

    auto* box = new QDialogButtonBox(buttons, this);
    column->addWidget(box);
    connect(box, &QDialogButtonBox::clicked, this, [this, box](QAbstractButton* button) {
        // Stored before accept ends the exec in Run. Escape or closing the window does not pass
        // here and leaves NoButton.
        Pressed = box->standardButton(button);
        accept();
    });
    // Enter answers OK, or Yes, as in the system's own message boxes.
    if (QPushButton* answer = box->button(QDialogButtonBox::Ok) ? box->button(QDialogButtonBox::Ok)
                                                                : box->button(QDialogButtonBox::Yes)) {
        answer->setDefault(true);
        answer->setFocus();
    }

    // The caption needs its own width and the title bar's buttons beside it.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title) + TitleBarRoom;
    // The strut widens a box whose text is shorter than its caption; the cap at room keeps a very
    // long caption from pushing it past the screen.
    column->addStrut(std::min(titleWidth, room));
}

QDialogButtonBox::StandardButton MessageDialog::Run()
{
    // Forgets the answer of an earlier Run, which would otherwise be returned when the box is
    // closed without a button.
    Pressed = QDialogButtonBox::NoButton;
    exec();
    return Pressed;
}

} // namespace formulon
