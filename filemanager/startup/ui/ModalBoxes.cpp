/*
 * Builds two modal-style dialogs, one that shows a message with a set of buttons and one that asks
 * for a line of text. Both wrap their text to a width taken from the owner's screen before layout,
 * then let a fixed-size column settle the box's size, with an invisible spacer holding it wide
 * enough for the title. The message box keeps its answer in a member that starts as the escape
 * answer and changes when a button is clicked. The input box leaves its text in the edit, so the
 * dialog's own result tells whether it was accepted.
 */
#include "ModalBoxes.h"

#include "tools/messages/ui/MessageText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Room kept for a window manager's border around the box.
constexpr int WindowBorderRoom = 24;
// The least width the edit asks for; a narrower text limit still overrides it.
constexpr int EditWidth = 300;
constexpr int EditPadding = 16;    // the edit's frame and text margins

// Falls back to the primary screen when there is no owner, so a box can be shown without a parent.
QScreen* screenFor(const QWidget* owner)
{
    if (owner && owner->screen())
        return owner->screen();
    return QGuiApplication::primaryScreen();
}

// The width a box's text may take beside `frame` pixels of the box's other parts.
int textLimit(const QScreen* screen, int frame)
{
    // With 800 pixels available and a frame of 60, room is 800 - 60 - 24 = 716; the smaller of
    // that and the message wrap width wins. The floor of 1 keeps the limit positive on a tiny
    // screen.
    const int room = screen->availableGeometry().width() - frame - WindowBorderRoom;
    return std::max(1, std::min(MessageWrapWidth(screen->geometry()), room));
}

QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);     // wrapped beforehand, as the message window wraps
    return label;
}

void setWrappedText(QLabel* label, const QString& text, int limit)
{
    // Lines are broken and joined with the label's own font, so any font change must come before
    // this call or the breaks no longer match what is drawn.
    label->setText(MessageTextLines(LayOutMessageText(text, label->font(), limit, 0),
                                    label->font()));
}

// A window manager writes the title beside its icon and its buttons: a box is at least
// that wide, so its title is never cut short.
void keepTitleWhole(QDialog* box, QBoxLayout* column, const QString& title)
{
    QFont bold = box->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const QScreen* screen = box->parentWidget() && box->parentWidget()->screen()
                                ? box->parentWidget()->screen()
                                : QGuiApplication::primaryScreen();
    // Room for the icon and three buttons of a frame such as openbox draws, with padding.
    const int room = fm.horizontalAdvance(title) + 7 * fm.height() + 16;
    const QMargins m = column->contentsMargins();
    // The layout adds its margins back around the spacer, so they come off here. A 200 pixel title
    // with a font height of 16 needs 200 + 112 + 16 = 328; margins of 9 each side leave a spacer
    // of 310.
    const int width = std::min(room, screen->availableGeometry().width() - WindowBorderRoom)
                      - m.left() - m.right();
    column->addSpacerItem(new QSpacerItem(std::max(0, width), 0, QSizePolicy::Fixed,
                                          QSizePolicy::Fixed));
}

int horizontalMargins(const QLayout* layout)
{
    const QMargins m = layout->contentsMargins();
    return m.left() + m.right();
}

QStyle::StandardPixmap iconPixmap(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QStyle::SP_MessageBoxCritical;
    case MsgIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case MsgIcon::Exclamation: return QStyle::SP_MessageBoxWarning;
    case MsgIcon::Information:
    case MsgIcon::None: break;
    }
    return QStyle::SP_MessageBoxInformation;
}
} // namespace

MessageBoxDialog::MessageBoxDialog(QWidget* owner, const QString& text, const QString& title,
                                   MsgButtons buttons, MsgIcon icon, int defaultButton)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    // The box takes the layout's size hint and cannot be resized by hand, so whatever widens the
    // column widens the box.
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    int frame = horizontalMargins(column);
    if (icon != MsgIcon::None) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Icon"));
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(iconPixmap(icon), nullptr, this)
                               .pixmap(size, size));
        row->addWidget(picture, 0, Qt::AlignTop);
        // The text gets what the icon and the gap leave. A layout's spacing can be -1 when the
        // style has no single value, hence the floor of 0.
        frame += size + std::max(0, row->spacing());
    }
    text_ = plainLabel(this);
    text_->setObjectName(QStringLiteral("Text"));
    setWrappedText(text_, text, textLimit(screenFor(owner), frame));
    row->addWidget(text_, 1, Qt::AlignLeft | Qt::AlignVCenter);

    switch (buttons) {
    case MsgButtons::OkOnly: results_ = {MsgResult::Ok}; break;
    case MsgButtons::OkCancel: results_ = {MsgResult::Ok, MsgResult::Cancel}; break;
    case MsgButtons::YesNo: results_ = {MsgResult::Yes, MsgResult::No}; break;
    case MsgButtons::YesNoCancel:
        results_ = {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
        break;
    }
    const auto has = [&](MsgResult r) {
        return std::find(results_.begin(), results_.end(), r) != results_.end();
    };
    // The answer for a box dismissed without a button: Cancel if offered, otherwise No, otherwise
    // Ok. A Yes/No box therefore gives No.
    escape_ = has(MsgResult::Cancel) ? MsgResult::Cancel
              : has(MsgResult::No)   ? MsgResult::No
                                     : MsgResult::Ok;
    answer_ = escape_;

    auto* buttonRow = new QHBoxLayout;
    column->addLayout(buttonRow);
    buttonRow->addStretch();
    for (const MsgResult r : results_) {
        const QString caption = r == MsgResult::Ok    ? QStringLiteral("OK")
                                : r == MsgResult::Yes ? QStringLiteral("&Yes")
                                : r == MsgResult::No  ? QStringLiteral("&No")
                                                      : QStringLiteral("Cancel");
        auto* button = new QPushButton(caption, this);
        buttonRow->addWidget(button);
        // Every button accepts, even No and Cancel, so the dialog's result code does not tell them
        // apart; the answer is stored first because accept() ends the dialog.
        connect(button, &QPushButton::clicked, this, [this, r] {
            answer_ = r;
            accept();
        });
        buttons_.push_back(button);
    }
    buttonRow->addStretch();
    keepTitleWhole(this, column, title);
    // The default button counts from 1: on a Yes/No box 2 picks No, while 0 or 3 falls back to
    // Yes. The sign is tested before the cast, which would turn a negative number into a huge one.
    const bool given = defaultButton >= 1 && size_t(defaultButton) <= buttons_.size();
    const size_t wanted = given ? size_t(defaultButton - 1) : 0;
    buttons_[wanted]->setDefault(true);
    buttons_[wanted]->setFocus();
}

// Escape and the window's close button both end up here.
void MessageBoxDialog::reject()
{
    answer_ = escape_;
    QDialog::reject();
}

void MessageBoxDialog::keyPressEvent(QKeyEvent* e)
{
    // A button's underlined letter presses it without Alt, as in the classic boxes.
    const QString typed = e->text();
    // Shift is not among the modifiers tested, so a capital letter works as well as a small one.
    if (!(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        && typed.size() == 1 && typed.at(0).isLetter()) {
        for (QPushButton* button : buttons_) {
            const QString caption = button->text();
            const qsizetype amp = caption.indexOf(QLatin1Char('&'));
            if (amp >= 0 && amp + 1 < caption.size()
                && caption.at(amp + 1).toUpper() == typed.at(0).toUpper()) {
                button->click();
                return;
            }
        }
    }
    // Other keys keep the dialog's usual handling, such as Enter for the default button and Escape
    // for reject().
    QDialog::keyPressEvent(e);
}

InputBoxDialog::InputBoxDialog(QWidget* owner, const QString& prompt, const QString& title,
                               const QString& defaultText)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("InputBox"));
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    prompt_ = plainLabel(this);
    prompt_->setObjectName(QStringLiteral("Prompt"));
    const int limit = textLimit(screenFor(owner), horizontalMargins(column));
    setWrappedText(prompt_, prompt, limit);
    column->addWidget(prompt_);

    edit_ = new QLineEdit(defaultText, this);
    // Wide enough for the default text (a target path, say) where the screen allows.
    const int wanted = edit_->fontMetrics().horizontalAdvance(defaultText) + EditPadding;
    // Default text needing 516 pixels gets 516, a short one gets 300, and neither exceeds the
    // limit the prompt is wrapped to.
    edit_->setMinimumWidth(std::min(std::max(EditWidth, wanted), limit));
    // Typing replaces the whole default text at once.
    edit_->selectAll();
    column->addWidget(edit_);

    auto* buttonRow = new QHBoxLayout;
    column->addLayout(buttonRow);
    buttonRow->addStretch();
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    buttonRow->addWidget(ok_);
    buttonRow->addWidget(cancel_);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    keepTitleWhole(this, column, title);
    edit_->setFocus();
}

QString InputBoxDialog::text() const
{
    // Still returns the edit's content after Cancel, so check the dialog's result before using it.
    return edit_->text();
}
