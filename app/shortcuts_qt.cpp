/*
 * Registers the main window's keyboard commands as window-wide actions and adds each key to its
 * button's hint. It then puts one event filter on the window and its child widgets. On each
 * ShortcutOverride the filter lets text boxes keep Ctrl+Home and Ctrl+End, and lets a box with
 * undo or redo history of its own keep Ctrl+Z or Ctrl+Shift+Z. For any other registered key it
 * declines the override, so the action fires instead of the box's own binding. Key presses of
 * Ctrl+Home or Ctrl+End in a one-line box become moves to the line's start or end.
 */
#include "app/shortcuts_qt.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <vector>

namespace bw {

namespace {

// A box the user types text into: there Ctrl+Home and Ctrl+End go to the
// start and end of the text, as everywhere else on the desktop.
bool isTextBox(const QObject* o)
{
    if (qobject_cast<const QLineEdit*>(o) || qobject_cast<const QPlainTextEdit*>(o) ||
        qobject_cast<const QTextEdit*>(o))
        return true;
    // A combo box counts only when it takes typing; a fixed pick list leaves the keys to the
    // window.
    const auto* combo = qobject_cast<const QComboBox*>(o);
    return combo && combo->isEditable();
}

bool isTextKey(const QKeySequence& key)
{
    return key == QKeySequence(Qt::CTRL | Qt::Key_Home) || key == QKeySequence(Qt::CTRL | Qt::Key_End);
}

QKeySequence undoKey()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Z);
}

QKeySequence redoKey()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

bool isUndoKey(const QKeySequence& key)
{
    // Both keys are matched so the same check serves undo and redo; hasOwnUndo then learns which
    // one from the comparison with undoKey.
    return key == undoKey() || key == redoKey();
}

// The box's own typing comes first: Ctrl+Z undoes it while there is any.
bool hasOwnUndo(QObject* watched, bool undo)
{
    QLineEdit* line = qobject_cast<QLineEdit*>(watched);
    // An editable combo keeps its text and its undo history in its own line edit. A fixed one has
    // none, so it falls through to false below.
    if (auto* combo = qobject_cast<QComboBox*>(watched))
        line = combo->lineEdit();
    if (line)
        return undo ? line->isUndoAvailable() : line->isRedoAvailable();
    if (auto* text = qobject_cast<QPlainTextEdit*>(watched))
        return undo ? text->document()->isUndoAvailable() : text->document()->isRedoAvailable();
    if (auto* text = qobject_cast<QTextEdit*>(watched))
        return undo ? text->document()->isUndoAvailable() : text->document()->isRedoAvailable();
    return false;
}

// Our keys win over the boxes' own uses of them (Ctrl+Page Down in the notes,
// for one): the box is told the key is not its own. Ctrl+Home and Ctrl+End
// stay the text boxes' own.
class KeysFirst : public QObject {
public:
    // Parented to the window, so the filter is deleted with it.
    KeysFirst(QWidget* window, std::vector<QKeySequence> keys) : QObject(window), keys_(std::move(keys)) {}

    void watch(QWidget* w)
    {
        w->installEventFilter(this);
        // Only widgets that exist when this runs are filtered. Child top-level windows such as
        // dialogs are skipped, so their keys stay their own.
        for (QWidget* child : w->findChildren<QWidget*>())
            if (!child->isWindow())
                child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            return moveInLine(watched, static_cast<QKeyEvent*>(event));
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        // Accepting a ShortcutOverride hands the key to the widget as an ordinary key press, so
        // the window's Ctrl+Home and Ctrl+End actions do not fire from inside a text box.
        if (isTextKey(pressed) && isTextBox(watched)) {
            key->accept();
            return true;
        }
        // True asks about undo, false about redo. With Ctrl+Z in a notes box that has typing to
        // undo, the box gets the key; with no history left, the window's undo command runs.
        if (isUndoKey(pressed) && hasOwnUndo(watched, pressed == undoKey())) {
            key->accept();
            return true;
        }
        for (const QKeySequence& k : keys_)
            if (k == pressed) {
                // Ignored and consumed: the widget never sees the override as its own, so the
                // shortcut system goes on to trigger the window's action.
                key->ignore();
                return true;
            }
        return false;
    }

private:
    // A one-line box has no "document" keys of its own: its start and end
    // are the line's.
    static bool moveInLine(QObject* watched, QKeyEvent* key)
    {
        const QKeySequence pressed(key->keyCombination());
        if (!isTextKey(pressed))
            return false;
        QLineEdit* line = qobject_cast<QLineEdit*>(watched);
        if (auto* combo = qobject_cast<QComboBox*>(watched))
            line = combo->lineEdit();
        if (!line)
            return false;
        // false means move without extending a selection. Home and End are the only keys isTextKey
        // lets through here.
        if (key->key() == Qt::Key_Home)
            line->home(false);
        else
            line->end(false);
        return true;
    }

    std::vector<QKeySequence> keys_;
};

} // namespace

QAction* commandOf(const QWidget* button)
{
    // Null for a null button, and null for a widget that installShortcuts never gave the property.
    return button ? button->property(CommandProperty).value<QAction*>() : nullptr;
}

void installShortcuts(QWidget* window, const KeyboardCommands& c)
{
    std::vector<QKeySequence> keys;
    // Every action is created with the window as parent and the WindowShortcut context, so its key
    // works from whichever child has the focus. Its key is collected for the filter.
    auto add = [&](const QString& name, QKeySequence key, std::function<void()> run, QWidget* button) {
        auto* action = new QAction(name, window);
        action->setObjectName(QStringLiteral("shortcut ") + name);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, window, [run = std::move(run)] { run(); });
        window->addAction(action);
        keys.push_back(key);
        if (button) {
            // A button with no hint of its own takes the command name. For example, "Add" with
            // Ctrl+N becomes "Add (Ctrl+N)" in the platform's native key text.
            const QString shown = key.toString(QKeySequence::NativeText);
            const QString hint = button->toolTip();
            button->setToolTip((hint.isEmpty() ? name : hint) + QStringLiteral(" (") + shown +
                               QStringLiteral(")"));
            button->setProperty(CommandProperty, QVariant::fromValue(action));
        }
    };
    auto command = [&](const KeyboardCommand& cmd, QKeySequence key) {
        add(cmd.name, key, cmd.run, cmd.button);
    };
    command(c.add, QKeySequence(Qt::CTRL | Qt::Key_N));
    command(c.save, QKeySequence(Qt::CTRL | Qt::Key_S));
    command(c.remove, QKeySequence(Qt::CTRL | Qt::Key_D));
    command(c.search, QKeySequence(Qt::CTRL | Qt::Key_F));
    command(c.print, QKeySequence(Qt::CTRL | Qt::Key_P));
    command(c.help, QKeySequence(Qt::Key_F1));
    command(c.finances, QKeySequence(Qt::CTRL | Qt::Key_M));
    command(c.fact, QKeySequence(Qt::CTRL | Qt::Key_I));
    // The optional commands get a key only when they have a handler; otherwise the key stays free
    // for the boxes.
    if (c.undo.run)
        command(c.undo, undoKey());
    if (c.redo.run)
        command(c.redo, redoKey());
    if (c.collection.run)
        command(c.collection, QKeySequence(Qt::CTRL | Qt::Key_L));
    if (c.charts.run)
        command(c.charts, QKeySequence(Qt::CTRL | Qt::Key_G));

    // Captured by value in each paging action and dereferenced below, so the slider must be set.
    QScrollBar* slide = c.recordslide;
    auto page = [&](const char* name, QKeySequence key, QAbstractSlider::SliderAction move) {
        add(
            QString::fromLatin1(name), key, [slide, move] { slide->triggerAction(move); }, nullptr);
    };
    page("Next record", QKeySequence(Qt::CTRL | Qt::Key_PageDown), QAbstractSlider::SliderSingleStepAdd);
    page("Previous record", QKeySequence(Qt::CTRL | Qt::Key_PageUp), QAbstractSlider::SliderSingleStepSub);
    // Ctrl+Home and Ctrl+End are window actions too. The filter keeps them for text boxes, so they
    // page only from other widgets such as the slider.
    page("First record", QKeySequence(Qt::CTRL | Qt::Key_Home), QAbstractSlider::SliderToMinimum);
    page("Last record", QKeySequence(Qt::CTRL | Qt::Key_End), QAbstractSlider::SliderToMaximum);

    // Home and End belong to the text of a box; the hint says where they page.
    slide->setToolTip(
        QStringLiteral("Ctrl+Page Up / Ctrl+Page Down: previous / next record, from any box. "
                       "Ctrl+Home / Ctrl+End here: first / last record (in a box they go to the "
                       "start / end of its text)."));

    // Built after every add, so its list holds exactly the keys registered above.
    auto* first = new KeysFirst(window, std::move(keys));
    first->watch(window);
}

} // namespace bw
