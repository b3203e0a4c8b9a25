// The main window's wiring: its adapters, events, keyboard and closing.
#include "app/tmain_qt.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScopeGuard>
#include <algorithm>

#include "app/accessibility_qt.h"
#include "app/norecords_qt.h"
#include "app/shortcuts_qt.h"
#include "app/tmain_controls_qt.h"
#include "charts/chartswindow_qt.h"
#include "collection/collectionwindow_qt.h"
#include "platform/guard.h"
#include "platform/path_qt.h"
#include "printing/printpop_qt.h"

namespace bw {

namespace {

// Return and keypad Enter both become KeyReturn, so a key-up handler sees one code for either key;
// every other key passes through as its Qt key value.
int keyCode(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ? KeyReturn : e->key();
}

} // namespace

// canonicalFilePath() is empty when the file cannot be resolved, for example if it no longer
// exists, so the unresolved path from Qt is returned instead.
QString Tmain::runningProgramPath()
{
    const QString path = QCoreApplication::applicationFilePath();
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

// buildControls() must come first, because every adapter below wraps a widget it creates.
Tmain::Tmain(const QString& programPath, MainServiceOverrides overrides, MainHandlers handlers)
    : QWidget(nullptr), handlers_(std::move(handlers)), c_(std::make_unique<Controls>(this))
{
    buildControls();
    Controls& c = *c_;

    // Each adapter wraps one widget and is owned by Controls. The memo and the slider adapters are
    // also given the window's message boxes.
    c.nameAdapter = std::make_unique<QtEdit>(c.nameedit);
    c.styleAdapter = std::make_unique<QtEdit>(c.styleedit);
    c.buyAdapter = std::make_unique<QtEdit>(c.buyedit);
    c.valAdapter = std::make_unique<QtEdit>(c.valedit);
    c.sellAdapter = std::make_unique<QtEdit>(c.selledit);
    c.bdayAdapter = std::make_unique<QtDateEdit>(c.bdayedit);
    c.rdayAdapter = std::make_unique<QtDateEdit>(c.rdayedit);
    c.pdayAdapter = std::make_unique<QtDateEdit>(c.pdayedit);
    c.sdayAdapter = std::make_unique<QtDateEdit>(c.sdayedit);
    c.mfgAdapter = std::make_unique<QtComboBox>(c.mfglist);
    c.genAdapter = std::make_unique<QtComboBox>(c.genlist);
    c.cond1Adapter = std::make_unique<QtComboBox>(c.condlist1);
    c.cond2Adapter = std::make_unique<QtComboBox>(c.condlist2);
    c.cond3Adapter = std::make_unique<QtComboBox>(c.condlist3);
    c.memoAdapter = std::make_unique<QtMemo>(c.memo, c.boxes);
    c.slideAdapter = std::make_unique<QtScrollBar>(c.recordslide, c.boxes);
    c.rlabelAdapter =
        std::make_unique<AnnouncedCounter>(std::make_unique<QtLabel>(c.rlabel), c.rlabel, c.recordslide);
    c.pictureAdapter = std::make_unique<QtPicture>(c.beanimg, c.scroll1);
    c.scrollAdapter = std::make_unique<QtScrollBox>(c.scroll1);
    c.hscrollAdapter = std::make_unique<QtVisible>(c.hscroll);
    c.vscrollAdapter = std::make_unique<QtVisible>(c.vscroll);

    // st_.ui only borrows the adapters, so the handlers reach every control through its interface
    // and never through a Qt widget.
    st_.ui.nameedit = c.nameAdapter.get();
    st_.ui.styleedit = c.styleAdapter.get();
    st_.ui.bdayedit = c.bdayAdapter.get();
    st_.ui.rdayedit = c.rdayAdapter.get();
    st_.ui.pdayedit = c.pdayAdapter.get();
    st_.ui.sdayedit = c.sdayAdapter.get();
    st_.ui.buyedit = c.buyAdapter.get();
    st_.ui.valedit = c.valAdapter.get();
    st_.ui.selledit = c.sellAdapter.get();
    st_.ui.mfglist = c.mfgAdapter.get();
    st_.ui.genlist = c.genAdapter.get();
    st_.ui.condlist1 = c.cond1Adapter.get();
    st_.ui.condlist2 = c.cond2Adapter.get();
    st_.ui.condlist3 = c.cond3Adapter.get();
    st_.ui.memo = c.memoAdapter.get();
    st_.ui.recordslide = c.slideAdapter.get();
    st_.ui.rlabel = c.rlabelAdapter.get();
    st_.ui.beanimg = c.pictureAdapter.get();
    st_.ui.scroll1 = c.scrollAdapter.get();
    st_.ui.hscroll = c.hscrollAdapter.get();
    st_.ui.vscroll = c.vscrollAdapter.get();

    st_.sys.boxes = &c.boxes;
    st_.sys.loader = &c.loader;
    // A null override selects the window's own service. The boxes, loader, progress and field help
    // are always the window's own.
    st_.sys.openpic = overrides.openpic ? overrides.openpic : &c.openpic;
    st_.sys.windows = overrides.windows ? overrides.windows : &c.windows;
    st_.sys.printer = overrides.printer ? overrides.printer : &c.printer;
    st_.sys.desktop = overrides.desktop ? overrides.desktop : &c.desktop;
    st_.sys.savefile = overrides.savefile ? overrides.savefile : &c.savefile;
    st_.sys.progress = &c.progress;
    st_.sys.fieldhelp = &c.fieldhelp;
    // Each text box's adapter is paired with its QLineEdit, so field help knows which widget
    // stands for each control. The four date boxes are included.
    const std::pair<IEdit*, QLineEdit*> boxes[] = {
        {st_.ui.nameedit, c.nameedit}, {st_.ui.styleedit, c.styleedit}, {st_.ui.bdayedit, c.bdayedit},
        {st_.ui.rdayedit, c.rdayedit}, {st_.ui.pdayedit, c.pdayedit},   {st_.ui.sdayedit, c.sdayedit},
        {st_.ui.buyedit, c.buyedit},   {st_.ui.valedit, c.valedit},     {st_.ui.selledit, c.selledit}};
    for (const auto& [control, widget] : boxes)
        c.fieldhelp.add(control, widget);

    // Every event is wired before FormCreate runs, and FormCreate runs last, once every service
    // pointer is set. Because it goes through run(), its errors meet the same boundary as any
    // click.
    wireEvents();
    wireKeyboard();

    const Path path = pathFromQt(programPath);
    run([&] { handlers_.FormCreate(st_, path); });
}

// children() is copied first because deleting a child removes it from the live list. Only widgets
// are deleted here; any other child QObjects are left to QObject's destructor.
Tmain::~Tmain()
{
    // The widgets go before the adapters and handlers they call into.
    const QObjectList kids = children();
    for (QObject* child : kids)
        if (child->isWidgetType())
            delete child;
}

// Every handler funnels through here. After the error boundary returns, including after a failure,
// record input is held or released and the Collection window is refreshed, so no caller has to do
// either itself.
void Tmain::run(const std::function<void()>& handler) noexcept
{
    runHandler(c_->boxes, handler);
    // Any handler may have added the first record or deleted the last.
    holdRecordInput(this, st_.RecordList.empty());
    refreshCollection();
}

// The empty name matches any CollectionWindow, and only a direct child of this window counts.
void Tmain::refreshCollection()
{
    // The Collection window shows the lists as the handler left them.
    // A closed one catches up when it is shown again.
    if (auto* collection = findChild<CollectionWindow*>(QString(), Qt::FindDirectChildrenOnly);
        collection && collection->isVisible())
        collection->refresh();
}

// The options are rebuilt on every call. runCommand sends the Collection window's commands through
// run(), so they get the same error boundary and the same refresh as the main window's buttons.
void Tmain::showCollection()
{
    // Made on first use; later calls raise the same window.
    CollectionWindowOptions options;
    // The charts say which rows they cover: "3 selected records".
    options.showCharts = [this](const std::vector<int>& records, bool selected) {
        // records and selected are passed through to chartsInput together with the window's state.
        showChartsWindow(this, chartsInput(st_, records, selected), st_.appDir);
    };
    options.runCommand = [this](const std::function<void()>& command) { run(command); };
    CollectionWindow::showFor(this, st_, options);
}

void Tmain::wireEvents()
{
    Controls& c = *c_;
    c.memoAdapter->setChangeHandler([this] { handlers_.memoChange(st_); });
    // The slider's change is not sent through run(). The scope guard gives it the refresh that
    // run() would otherwise add.
    c.slideAdapter->setChangeHandler([this] {
        // Also when the move fails part way: the record left may be stored.
        const auto follow = qScopeGuard([this] { refreshCollection(); });
        handlers_.recordslideChange(st_);
    });

    // These six controls are the ones with key-up handlers, and the table in keyReleased must list
    // the same six.
    for (QObject* watched : {static_cast<QObject*>(c.nameedit), static_cast<QObject*>(c.mfglist),
                             static_cast<QObject*>(c.genlist), static_cast<QObject*>(c.condlist1),
                             static_cast<QObject*>(c.condlist2), static_cast<QObject*>(c.condlist3)})
        watched->installEventFilter(this);

    // The handler is bound by reference to a member of handlers_, which lives as long as the
    // window. The destructor deletes the widgets first, so no click can reach a destroyed handler.
    auto click = [this](ClickLabel* image, std::function<void(MainState&)>& handler) {
        image->onClick = [this, &handler] { run([&] { handler(st_); }); };
    };
    click(c.addbutton, handlers_.addbuttonClick);
    click(c.savebutt, handlers_.savebuttClick);
    click(c.deletebutton, handlers_.deletebuttonClick);
    click(c.searchbutton, handlers_.searchbuttonClick);
    click(c.treasurebutton, handlers_.treasurebuttonClick);
    click(c.Image9, handlers_.Image9Click);
    click(c.helpbutton, handlers_.helpbuttonClick);
    // showCollection calls run() only for the commands the Collection window sends back, not for
    // opening the window itself.
    c.collectionbutton->onClick = [this] { showCollection(); };

    // A press with any mouse button opens the menu. The press point is mapped to screen
    // coordinates before it is used.
    c.printbutton->onPress = [this](Qt::MouseButton b, QPoint at) {
        printbuttonMouseDown(b, c_->printbutton->mapToGlobal(at));
    };
    // The six handlers are given in the menu's item order, and each item runs its handler through
    // run().
    fillPrintMenu(c.printpop,
                  {&handlers_.printthisClick, &handlers_.printallClick, &handlers_.printretiredClick,
                   &handlers_.printcurrentClick, &handlers_.printsoldClick, &handlers_.printunsoldClick},
                  [this](const MenuHandler& handler) { run([&] { handler(st_); }); });

    c.scroll1->onDoubleClick = [this] { run([&] { handlers_.scroll1DblClick(st_); }); };
    // A double-click with any button other than the left one is ignored.
    c.Label19->onDoubleClick = [this](Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            run([&] { handlers_.Label19DblClick(st_); });
    };
    // Buttons other than left, right and middle (the back and forward buttons, for example) would
    // map to Left, but the check below drops them, so the handler never sees them.
    auto pressOnPicture = [this](Qt::MouseButton b) {
        const MouseButton button = b == Qt::RightButton    ? MouseButton::Right
                                   : b == Qt::MiddleButton ? MouseButton::Middle
                                                           : MouseButton::Left;
        if (b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton)
            run([&] { handlers_.beanimgMouseDown(st_, button); });
    };
    // The press position is not used; only the button reaches the handler.
    c.beanimg->onPress = [pressOnPicture](Qt::MouseButton b, QPoint) { pressOnPicture(b); };
    // As on the classic desktop: the double-click, then the press it stands for.
    c.beanimg->onDoubleClick = [this, pressOnPicture](Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            run([&] { handlers_.beanimgDblClick(st_); });
        pressOnPicture(b);
    };
}

void Tmain::wireKeyboard()
{
    Controls& c = *c_;
    // Each command keeps its name, the button it belongs to (null for none) and an action that
    // runs the handler through run().
    auto command = [this](const char* name, QWidget* button, std::function<void(MainState&)>& handler) {
        return KeyboardCommand{QString::fromLatin1(name), button,
                               [this, &handler] { run([&] { handler(st_); }); }};
    };
    KeyboardCommands keys{
        command("Add", c.addbutton, handlers_.addbuttonClick),
        command("Save", c.savebutt, handlers_.savebuttClick),
        command("Delete", c.deletebutton, handlers_.deletebuttonClick),
        command("Search", c.searchbutton, handlers_.searchbuttonClick),
        {QStringLiteral("Print"), c.printbutton,
         [this] {
             // Under the icon, with its first item ready for the arrow keys.
             QWidget* icon = c_->printbutton;
             // The keyboard passes no mouse button and the icon's bottom centre as the point. For
             // a 48×40 icon that is local (24, 40), so the menu opens centred just below the icon.
             printbuttonMouseDown(Qt::NoButton, icon->mapToGlobal(QPoint(icon->width() / 2, icon->height())));
             // value(0) gives null when the menu has no actions, and no item is made active then.
             c_->printpop->setActiveAction(c_->printpop->actions().value(0));
         }},
        command("Help", c.helpbutton, handlers_.helpbuttonClick),
        command("Financial Summary", c.treasurebutton, handlers_.treasurebuttonClick),
        command("Did you know?", c.Image9, handlers_.Image9Click),
        c.recordslide,
        {QStringLiteral("Collection"), c.collectionbutton, [this] { showCollection(); }},
        {QStringLiteral("Charts"), nullptr,
         [this] { run([&] { showChartsWindow(this, chartsInput(st_), st_.appDir); }); }},
    };
    // Undo and Redo have no button, so they are set on their own fields and not placed in the
    // list.
    keys.undo = command("Undo", nullptr, handlers_.undoClick);
    keys.redo = command("Redo", nullptr, handlers_.redoClick);
    installShortcuts(this, keys);
    nameForScreenReaders(this);
}

void Tmain::printbuttonMouseDown(Qt::MouseButton, const QPoint& atGlobal)
{
    popUpPrintMenu(atGlobal);
}

void Tmain::popUpPrintMenu(const QPoint& atGlobal)
{
    QMenu* menu = c_->printpop;
    // The menu is centred across the point and its top edge sits on it. For a point at x = 500 and
    // a menu 180 wide, the left edge lands at 410.
    const int width = menu->sizeHint().width();
    menu->popup(QPoint(atGlobal.x() - width / 2, atGlobal.y()));
}

// The filter only records presses and releases. It returns the base result, so every event still
// reaches its control.
bool Tmain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Each press is stored under its raw Qt key, so Return and keypad Enter are tracked apart.
        // They only become one code in keyCode once the release has matched its press.
        if (!key->isAutoRepeat())
            keysDown_.emplace_back(watched, key->key());
        break;
    }
    case QEvent::FocusOut:
        // Once a control loses focus, its pending presses are dropped, so a key released after
        // focus moves never triggers that control's key-up.
        std::erase_if(keysDown_, [watched](const auto& down) { return down.first == watched; });
        break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats its press but is released once. A release whose
        // press went elsewhere (the Enter that closed the did-you-know window)
        // is not this control's.
        const auto down = std::find(keysDown_.begin(), keysDown_.end(), std::pair(watched, key->key()));
        if (key->isAutoRepeat() || down == keysDown_.end())
            break;
        // Only one matching entry is removed, so two presses of the same key need two releases.
        keysDown_.erase(down);
        keyReleased(watched, keyCode(key));
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// keyReleased looks the control up among the six watched controls. A control not in the table gets
// no handler.
void Tmain::keyReleased(QObject* control, int code)
{
    Controls& c = *c_;
    const std::pair<QObject*, std::function<void(MainState&, int)>*> keyUps[] = {
        {c.nameedit, &handlers_.nameeditKeyUp},   {c.mfglist, &handlers_.mfglistKeyUp},
        {c.genlist, &handlers_.genlistKeyUp},     {c.condlist1, &handlers_.condlist1KeyUp},
        {c.condlist2, &handlers_.condlist2KeyUp}, {c.condlist3, &handlers_.condlist3KeyUp}};
    for (const auto& [watched, handler] : keyUps)
        if (watched == control)
            run([&] { (*handler)(st_, code); });
}

void Tmain::closeEvent(QCloseEvent* event)
{
    // FormClose's exception is caught only to set a flag and is rethrown at once, so run()'s
    // boundary still deals with it in the usual way.
    bool failed = false, declined = false;
    run([&] {
        try {
            handlers_.FormClose(st_);
        } catch (const Declined&) {
            declined = true;
            throw;
        } catch (...) {
            failed = true;
            throw;
        }
    });
    if (!declined && !failed) {
        event->accept();
        return;
    }
    // Declined: the user kept a changed file on disk, so closing without
    // writing is the only other way out. Failed: the error has been shown,
    // and closing now could lose the collection.
    const char* question = declined ? "Close without saving? What was changed since the last save is lost."
                                    : "The collection could not be written. Close anyway?";
    // The answer starts as No, so if showing the question fails the close is ignored and the
    // window stays open.
    Answer answer = Answer::No;
    run([&] { answer = c_->boxes.show(MsgKind::Confirm, question, MsgButtons::YesNoDefaultNo); });
    if (answer == Answer::Yes)
        event->accept();
    else
        event->ignore();
}

} // namespace bw
