/*
 * Turns events on the prompt, its path label, and the recent-commands button and list into text
 * edits, list choices and command runs. Events come in through eventFilter, which returns true for
 * what it has dealt with, so that the widget does not act on it as well. Dropped files, history
 * entries and key edits all reach the prompt through setText. The button's glyph doubles as the
 * record of whether the list is open, so it has to change whenever the list is shown or hidden.
 */
#include "PromptWidgets.h"

#include "Hosts.h"
#include "commands/Prompt.h"
#include "core/KeyWindow.h"

#include "platform/Fs.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace {

// The button's glyphs: pointing down while the list is closed, up while it is open.
const QString kClosedGlyph = QString(QChar(0x25BC));
const QString kOpenGlyph = QString(QChar(0x25B2));

// The first dropped local file as a classic path; "" when the drop holds none.
QString firstDroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    // The first local file wins and the rest of the drop is ignored; web links are passed over.
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        // The raw bytes of the name, so names that are not UTF-8 survive.
        const QByteArray host = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toUtf8());
        const QString classic = platform::fs::classicPath(host);
        // A name with no classic form is kept as the decoded host path, so the drop still yields
        // something.
        return classic.isEmpty() ? QFile::decodeName(host) : classic;
    }
    return {};
}

} // namespace

// The widgets in parts are used unchecked here and later, so all but the panel function must be
// set and must outlive the events sent to this object.
PromptWidgets::PromptWidgets(std::unique_ptr<PromptHost> host, const Parts& parts)
    : QObject(parts.window), host_(std::move(host)), w_(parts)
{
    w_.prompt->installEventFilter(this);
    // Without tracking, moves would arrive only while a button is held, and the pointer reset in
    // eventFilter needs the plain ones.
    w_.prompt->setMouseTracking(true);
    w_.prompt->setAcceptDrops(true);
    w_.path->installEventFilter(this);
    w_.path->setAcceptDrops(true);
    w_.list->installEventFilter(this);
    // Keys reach the list itself but mouse presses reach its viewport, so both are filtered.
    w_.list->viewport()->installEventFilter(this);
    QPalette pal = w_.list->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
    w_.list->setPalette(pal);
    w_.button->setText(kClosedGlyph);
    connect(w_.button, &QPushButton::clicked, this, &PromptWidgets::toggleHistory);
    // Naming this object as the context ends the connection when it is destroyed; qApp lives
    // longer.
    connect(qApp, &QApplication::focusChanged, this, [this] { updatePreview(); });
}

PromptWidgets::~PromptWidgets() = default;

bool PromptWidgets::historyOpen() const
{
    return w_.button->text() == kOpenGlyph;
}

void PromptWidgets::updatePreview()
{
    const QWidget* now = QApplication::focusWidget();
    // With no focused widget at all the pointer is null, which differs from both, so the preview
    // is on.
    host_->keys().KeyPreview = now != w_.prompt && now != w_.list;
}

void PromptWidgets::setText(const QString& text, bool focus)
{
    w_.prompt->setText(text);
    w_.prompt->setCursorPosition(int(text.size()));
    if (focus)
        w_.prompt->setFocus();
}

void PromptWidgets::append(const QString& text, bool focus)
{
    setText(w_.prompt->text() + text, focus);
}

void PromptWidgets::toggleHistory()
{
    if (!historyOpen()) {
        w_.list->clear();
        // Read again at each opening, so commands run since the last one appear.
        w_.list->addItems(LoadRunHistory());
        w_.button->setText(kOpenGlyph);
        if (w_.list->count() > 0 && !w_.list->item(0)->text().isEmpty())
            w_.list->setCurrentRow(0);
        else
            w_.list->setCurrentRow(-1);
        w_.list->show();
        w_.list->raise();
        w_.list->setFocus();
    } else {
        // The focus leaves the list before it is hidden; otherwise Qt would pass it on to a widget
        // of its own choosing.
        w_.titleBar->setFocus();
        w_.list->hide();
        w_.button->setText(kClosedGlyph);
    }
    updatePreview();
}

// Puts a history entry in the prompt and closes the list. A row of -1 gives no item and so empties
// the prompt. The prompt takes the focus before the list is hidden, so Qt has no focus to move.
void PromptWidgets::takeFromList(int row)
{
    const QListWidgetItem* item = row >= 0 ? w_.list->item(row) : nullptr;
    setText(item ? item->text() : QString(), true);
    w_.button->setText(kClosedGlyph);
    w_.list->hide();
}

// Runs the trimmed prompt text. The active panel gets the focus before the command starts, so
// whatever the command does to the focus afterwards stands; the panel function may be empty or
// return null, and then the focus stays put. The prompt is reset only after the host has returned
// from the run.
void PromptWidgets::run()
{
    const QString text = TrimBlanks(w_.prompt->text());
    w_.prompt->setText(text);
    if (QWidget* panel = w_.panel ? w_.panel(host_->activePanel()) : nullptr)
        panel->setFocus();
    host_->run(text);
    host_->showPrompt(0, QString());
}

bool PromptWidgets::promptKey(QKeyEvent* e)
{
    // Enter on the number pad carries the keypad modifier, which would make the exact comparisons
    // below fail.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && mods == Qt::ControlModifier) {
        // The trailing space lets repeated presses line up several names as separate words.
        append(CommandWord(host_->cursorCaption(host_->activePanel())) + QLatin1Char(' '), false);
        return true;
    }
    if (e->key() == Qt::Key_Backspace && mods == Qt::ControlModifier) {
        setText(DropLastWord(w_.prompt->text()), false);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        host_->showPrompt(host_->activePanel(), QString());
        w_.titleBar->setFocus();
        return true;
    }
    if (enter && mods == Qt::NoModifier) {
        run();
        return true;
    }
    // Other keys, Shift+Enter among them, go on to the line edit.
    return false;
}

bool PromptWidgets::listKey(QKeyEvent* e)
{
    // Keys come here only while the list has the focus, thus while it is open, so the toggle
    // closes it.
    if (e->key() == Qt::Key_Escape) {
        toggleHistory();
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        takeFromList(w_.list->currentRow());
        return true;
    }
    return false;
}

bool PromptWidgets::eventFilter(QObject* o, QEvent* e)
{
    const bool onPrompt = o == w_.prompt;
    const bool onPath = o == w_.path;
    switch (e->type()) {
    case QEvent::KeyPress:
        if (onPrompt)
            return promptKey(static_cast<QKeyEvent*>(e));
        if (o == w_.list)
            return listKey(static_cast<QKeyEvent*>(e));
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Kept from the window, whose own release handler would take the focus back.
        if (onPath)
            return true;
        break;
    case QEvent::MouseButtonPress:
        if (onPath) {
            w_.prompt->setFocus();
            return true;
        }
        if (o == w_.list->viewport()) {
            const QModelIndex at = w_.list->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            // A click below the last row hits no item and takes the current row instead.
            takeFromList(at.isValid() ? at.row() : w_.list->currentRow());
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (onPrompt && w_.window->cursor().shape() != Qt::ArrowCursor)
            w_.window->setCursor(Qt::ArrowCursor);
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (onPrompt || onPath) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* d = static_cast<QDragMoveEvent*>(e);
            if (!firstDroppedFile(d->mimeData()).isEmpty()) {
                // Answering with a copy keeps a source that offered a move from removing its file.
                d->setDropAction(Qt::CopyAction);
                d->accept();
            } else {
                // Refused here and kept from the line edit, so dragged plain text is not accepted
                // either.
                d->ignore();
            }
            return true;
        }
        break;
    case QEvent::Drop:
        if (onPrompt || onPath) {
            auto* d = static_cast<QDropEvent*>(e);
            const QString file = firstDroppedFile(d->mimeData());
            if (file.isEmpty()) {
                d->ignore();
                return true;
            }
            const QString text = w_.prompt->text();
            // A prompt of "edit" gets a space before the file's word; "edit " and an empty prompt
            // get none.
            const bool blank = !text.isEmpty() && !text.endsWith(QLatin1Char(' '));
            append((blank ? QStringLiteral(" ") : QString()) + CommandWord(file), true);
            d->setDropAction(Qt::CopyAction);
            d->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}
