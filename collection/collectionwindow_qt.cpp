/*
 * A top-level window beside the main window that shows the collection model either as a table or,
 * through GridModel, as a grid of thumbnails, with a QStackedWidget switching between the two. The
 * filter box and the five quick-choice radio buttons feed the model directly. The model's reset
 * signal and its rowsReplaced signal bracket each change: the selection is kept as record indexes
 * before and put back after, and the count label is refreshed. Menu and key commands pass through
 * command(), which does nothing while any modal widget is active, and then through runNow().
 * Column order, widths, hidden columns, sort, view and window place live in layout_, which is
 * loaded once in the constructor and saved on each change, on close and on destruction.
 */
#include "collection/collectionwindow_qt.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "collection/importwindow_qt.h"
#include "collection/restoredialog_qt.h"
#include "collection/selection.h"
#include "platform/atomicfile.h"
#include "platform/guard.h"
#include "platform/path_qt.h"
#include "platform/style_qt.h"
#include "platform/windowplace_qt.h"
#include "summaries/finform_qt.h"
#include "undo/undoredo.h"

namespace bw {

namespace {

// Side of the square thumbnails the cache makes and the grid draws; the grid's sizes are derived
// from it (128 gives a size hint of 152×158 and grid cells of 156×168).
constexpr int ThumbnailSide = 128;
// Fixed height of every table row; table icons are 4 px smaller, so 36×36.
constexpr int TableRowHeight = 40;

// The grid shows each record's name with its picture beside it.
class GridModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // The grid shows only the ColName column, so the picture roles are taken from ColPicture of
    // the same row; each grid cell then has the name as text and that row's picture as its icon.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DecorationRole || role == CollectionTableModel::ThumbnailRole)
            return QIdentityProxyModel::data(index.sibling(index.row(), ColPicture), role);
        // Whatever background the table model gives is dropped in the grid.
        if (role == Qt::BackgroundRole)
            return {};
        // Every cell as tall as a whole thumbnail and a line of name, whatever
        // the first picture's shape.
        if (role == Qt::SizeHintRole)
            return QSize(ThumbnailSide + 24, ThumbnailSide + 30);
        return QIdentityProxyModel::data(index, role);
    }
};

// Indexed by button id, and each id is cast straight to QuickChoice, so this order must stay that
// of the enum: All, Retired, Current, Sold, Unsold.
const char* const ChoiceNames[] = {"All", "Retired", "Current", "Sold", "Unsold"};

} // namespace

// Order matters here: the thumbnail cache must exist before the model that holds a reference to
// it; buildControls creates the layout that buildMenus attaches its menu bar to; applyLayout needs
// the table and the switches already built.
CollectionWindow::CollectionWindow(QWidget* mainWindow, MainState& st, Options options)
    : QWidget(mainWindow, Qt::Window), main_(mainWindow), st_(st), options_(std::move(options))
{
    setObjectName("collection");
    setWindowTitle("Collection");
    // Closing only hides the window, so showFor finds and reuses the same child on the next call.
    setAttribute(Qt::WA_DeleteOnClose, false);
    useOwnLook(this);

    thumbnails_ = std::make_unique<ThumbnailCache>(QSize(ThumbnailSide, ThumbnailSide), options_.decoder);
    model_ = new CollectionTableModel(st_, *thumbnails_, this);
    auto* gridModel = new GridModel(this);
    gridModel->setSourceModel(model_);
    gridModel_ = gridModel;

    buildControls();
    buildMenus();
    layout_ = loadCollectionLayout(st_.appDir);
    applyLayout();

    // The selection is captured by record before the model resets and put back after rowsReplaced,
    // before the count is updated.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &CollectionWindow::rememberSelection);
    connect(model_, &CollectionTableModel::rowsReplaced, this, &CollectionWindow::restoreSelection);
    connect(model_, &CollectionTableModel::rowsReplaced, this, &CollectionWindow::updateCount);

    // Watching the main window lets eventFilter close this window when the main window goes away.
    if (main_)
        main_->installEventFilter(this);
    updateCount();
}

// Removes the filter from the main window, which can outlive this window, then saves the layout
// once more.
CollectionWindow::~CollectionWindow()
{
    if (main_)
        main_->removeEventFilter(this);
    saveLayout();
}

// Reuses the existing direct child if there is one; in that case the options passed are ignored
// and the first window's options stay.
CollectionWindow* CollectionWindow::showFor(QWidget* mainWindow, MainState& st, Options options)
{
    auto* window = mainWindow
                       ? mainWindow->findChild<CollectionWindow*>(QString(), Qt::FindDirectChildrenOnly)
                       : nullptr;
    if (!window)
        window = new CollectionWindow(mainWindow, st, std::move(options));
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void CollectionWindow::buildControls()
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);

    auto* bar = new QHBoxLayout;
    filter_ = new QLineEdit(this);
    filter_->setObjectName("filter");
    filter_->setAccessibleName("Filter");
    filter_->setPlaceholderText("Type words to find (names, notes, dates, anything)");
    filter_->setClearButtonEnabled(true);
    // The filter box's Down and Enter keys are handled in eventFilter.
    filter_->installEventFilter(this);
    bar->addWidget(filter_, 1);

    choices_ = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        auto* choice = new QRadioButton(ChoiceNames[i], this);
        choice->setObjectName(QString("choice") + ChoiceNames[i]);
        choice->setAccessibleName(QString(ChoiceNames[i]) + " Beanies");
        choices_->addButton(choice, i);
        bar->addWidget(choice);
    }
    // Starts on All, which matches the model's initial quick choice.
    choices_->button(0)->setChecked(true);
    top->addLayout(bar);

    auto* second = new QHBoxLayout;
    tableSwitch_ = new QRadioButton("Table", this);
    tableSwitch_->setObjectName("showTable");
    tableSwitch_->setAccessibleName("Show as table");
    gridSwitch_ = new QRadioButton("Pictures", this);
    gridSwitch_->setObjectName("showGrid");
    gridSwitch_->setAccessibleName("Show as pictures");
    // The group makes the two switches exclusive; only gridSwitch_'s toggled signal drives the
    // view, in both directions.
    auto* switches = new QButtonGroup(this);
    switches->addButton(tableSwitch_);
    switches->addButton(gridSwitch_);
    tableSwitch_->setChecked(true);
    second->addWidget(tableSwitch_);
    second->addWidget(gridSwitch_);
    second->addStretch(1);
    count_ = new QLabel(this);
    count_->setObjectName("count");
    count_->setAccessibleName("Records shown");
    second->addWidget(count_);
    top->addLayout(second);

    views_ = new QStackedWidget(this);
    views_->setObjectName("views");
    table_ = new QTableView(views_);
    table_->setObjectName("table");
    table_->setAccessibleName("Collection table");
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Off, so Tab moves focus out of the table instead of across its cells.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->setIconSize(QSize(TableRowHeight - 4, TableRowHeight - 4));
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(TableRowHeight);
    table_->verticalHeader()->setMinimumWidth(18);
    auto* header = table_->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    // Kept hidden until a sort is applied, by applyLayout or a header click.
    header->setSortIndicatorShown(false);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    header->setHighlightSections(false);
    table_->installEventFilter(this);
    views_->addWidget(table_);

    grid_ = new QListView(views_);
    grid_->setObjectName("grid");
    grid_->setAccessibleName("Collection pictures");
    grid_->setModel(gridModel_);
    grid_->setModelColumn(ColName);
    grid_->setViewMode(QListView::IconMode);
    grid_->setResizeMode(QListView::Adjust);
    grid_->setMovement(QListView::Static);
    grid_->setUniformItemSizes(true);
    // Batched layout places items in batches of 2000, so a large collection appears without one
    // long layout pass.
    grid_->setLayoutMode(QListView::Batched);
    grid_->setBatchSize(2000);
    grid_->setIconSize(QSize(ThumbnailSide, ThumbnailSide));
    grid_->setGridSize(QSize(ThumbnailSide + 28, ThumbnailSide + 40));
    grid_->setWordWrap(true);
    grid_->setTextElideMode(Qt::ElideRight);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->installEventFilter(this);
    views_->addWidget(grid_);
    top->addWidget(views_, 1);

    setTabOrder(filter_, choices_->button(0));
    setTabOrder(choices_->button(0), tableSwitch_);
    setTabOrder(tableSwitch_, table_);
    setTabOrder(table_, grid_);

    // Every keystroke refilters the model at once.
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) { model_->setFilter(text); });
    // idToggled fires for the button turned off as well as the one turned on; only the one turned
    // on sets the choice.
    connect(choices_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            model_->setQuickChoice(static_cast<QuickChoice>(id));
    });
    connect(gridSwitch_, &QRadioButton::toggled, this, [this](bool on) { showGrid(on); });
    connect(header, &QHeaderView::sectionClicked, this, &CollectionWindow::headerClicked);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint& at) {
        QMenu menu(this);
        fillColumnsMenu(&menu, header->logicalIndexAt(at));
        menu.exec(header->viewport()->mapToGlobal(at));
    });
    // Hiding a section reports size 0, which is not kept, so a hidden column keeps its last real
    // width for when it is shown again.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (size > 0)
            layout_.width[column] = size;
    });
    // Both views hand over a view row; openRow maps it to a record.
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& at) { openRow(at.row()); });
    connect(grid_, &QListView::doubleClicked, this, [this](const QModelIndex& at) { openRow(at.row()); });
}

void CollectionWindow::buildMenus()
{
    auto* menus = new QMenuBar(this);
    menus->setAccessibleName("Collection menu");
    layout()->setMenuBar(menus);

    QMenu* selection = menus->addMenu("&Selection");
    // Each action is added to the window with a window-wide shortcut, so the keys work with the
    // menus closed; every trigger goes through command().
    auto add = [&](QMenu* menu, const QString& text, QKeySequence key, std::function<void()> run) {
        QAction* action = menu->addAction(text);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, run] { command(run); });
        addAction(action);
        return action;
    };
    // Not made with add(): the Return key is handled in eventFilter, and the "\tReturn" only shows
    // it in the menu. With no current index, row 0 is opened.
    QAction* open = selection->addAction("&Open in Main Window\tReturn");
    connect(open, &QAction::triggered, this, [this] {
        const QModelIndex at = currentView()->currentIndex();
        openRow(at.isValid() ? at.row() : 0);
    });
    selection->addSeparator();
    add(selection, "&Print Selected Beanies", QKeySequence(Qt::CTRL | Qt::Key_P),
        [this] { printSelected(); });
    add(selection, "Save Selected as P&DF...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [this] { pdfSelected(); });
    add(selection, "&Export Selected as CSV...", QKeySequence(Qt::CTRL | Qt::Key_E),
        [this] { exportSelected(); });
    add(selection, "Financial &Summary of Selected", QKeySequence(Qt::CTRL | Qt::Key_M),
        [this] { summarizeSelected(); });
    if (options_.showCharts)
        add(selection, "C&harts of Selected", QKeySequence(Qt::CTRL | Qt::Key_G),
            [this] { chartSelected(); });
    selection->addSeparator();
    // Import and Restore check for a modal widget themselves, because they open a dialog before
    // any command runs.
    QAction* importCsvAction = selection->addAction("&Import from CSV...");
    connect(importCsvAction, &QAction::triggered, this, [this] { importCsv(); });
    QAction* restore = selection->addAction("&Restore from Backup...");
    connect(restore, &QAction::triggered, this, [this] {
        // The chosen backup is copied by value into the command, so the command does not depend on
        // the dialog, which is gone by the time it runs.
        if (QApplication::activeModalWidget())
            return;
        RestoreDialog dialog(this, listBackups(st_));
        if (dialog.exec() != QDialog::Accepted || !dialog.chosen())
            return;
        const BackupCopy copy = *dialog.chosen();
        command([this, copy] { restoreBackup(st_, copy); });
    });
    selection->addSeparator();
    add(selection, "Select &All", QKeySequence::SelectAll, [this] { currentView()->selectAll(); });
    add(selection, "&Close", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });

    // The collection's last command of this run, named; the filter box's own
    // typing has its Ctrl+Z while it has the focus.
    QMenu* edit = menus->addMenu("&Edit");
    QAction* undo = add(edit, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undoClick(st_); });
    QAction* redo =
        add(edit, "&Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { redoClick(st_); });
    // Named again after every change of the lists, so that the keys work
    // with the menu closed.
    nameUndo_ = [this, undo, redo] {
        const std::string u = undoText(st_), r = redoText(st_);
        undo->setText(QString::fromLatin1(u.empty() ? "&Undo" : ("&" + u).c_str()));
        redo->setText(QString::fromLatin1(r.empty() ? "&Redo" : ("&" + r).c_str()));
        undo->setEnabled(!u.empty());
        redo->setEnabled(!r.empty());
    };
    connect(edit, &QMenu::aboutToShow, this, nameUndo_);
    nameUndo_();
    editMenu_ = edit;

    QMenu* view = menus->addMenu("&View");
    add(view, "&Find", QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        filter_->setFocus();
        filter_->selectAll();
    });
    add(view, "&Table", QKeySequence(Qt::CTRL | Qt::Key_1), [this] { showGrid(false); });
    add(view, "&Pictures", QKeySequence(Qt::CTRL | Qt::Key_2), [this] { showGrid(true); });
    QMenu* columns = view->addMenu("&Columns");
    // Rebuilt at each opening so it reflects the header's current order and hidden columns; the
    // table's current cell picks the column that gets Move and Hide items.
    connect(columns, &QMenu::aboutToShow, this, [this, columns] {
        columns->clear();
        fillColumnsMenu(columns, table_->currentIndex().isValid() ? table_->currentIndex().column() : -1);
    });
}

// One checkable item per column, in the header's visual order; with column ≥ 0, Move Left, Move
// Right and Hide items follow for that logical column.
void CollectionWindow::fillColumnsMenu(QMenu* menu, int column)
{
    auto* header = table_->horizontalHeader();
    for (int v = 0; v < CollectionColumnCount; ++v) {
        const int c = header->logicalIndex(v);
        QAction* show = menu->addAction(QString::fromLatin1(columnTitle(static_cast<CollectionColumn>(c))));
        show->setCheckable(true);
        show->setChecked(!header->isSectionHidden(c));
        connect(show, &QAction::toggled, this, [this, header, c](bool on) {
            // Counts the visible columns so the last visible one can never be hidden.
            const int visible = CollectionColumnCount - header->hiddenSectionCount();
            if (!on && visible <= 1)
                return; // the last column stays
            header->setSectionHidden(c, !on);
            layout_.hidden[c] = !on;
            // A section shown again that is narrower than 20 px is widened to its saved width, or
            // 100 with none saved.
            if (on && header->sectionSize(c) < 20)
                header->resizeSection(c, layout_.width[c] > 0 ? layout_.width[c] : 100);
            saveLayout();
        });
    }
    if (column < 0)
        return;
    menu->addSeparator();
    const QString title = QString::fromLatin1(columnTitle(static_cast<CollectionColumn>(column)));
    const int at = header->visualIndex(column);
    QAction* left = menu->addAction("Move " + title + " Left");
    left->setEnabled(at > 0);
    connect(left, &QAction::triggered, this, [this, header, column] {
        // moveSection works on visual positions, so the logical column is mapped again each time
        // the item is triggered.
        header->moveSection(header->visualIndex(column), header->visualIndex(column) - 1);
        saveLayout();
    });
    QAction* right = menu->addAction("Move " + title + " Right");
    right->setEnabled(at < CollectionColumnCount - 1);
    connect(right, &QAction::triggered, this, [this, header, column] {
        header->moveSection(header->visualIndex(column), header->visualIndex(column) + 1);
        saveLayout();
    });
    QAction* hide = menu->addAction("Hide " + title);
    connect(hide, &QAction::triggered, this, [this, header, column] {
        if (CollectionColumnCount - header->hiddenSectionCount() > 1) {
            header->setSectionHidden(column, true);
            layout_.hidden[column] = true;
            saveLayout();
        }
    });
}

// Puts the saved layout on the header and the model; order[v] is the logical column at visual
// position v.
void CollectionWindow::applyLayout()
{
    auto* header = table_->horizontalHeader();
    for (int v = 0; v < CollectionColumnCount; ++v)
        header->moveSection(header->visualIndex(layout_.order[v]), v);
    for (int c = 0; c < CollectionColumnCount; ++c) {
        // Columns with no saved width get 220 px for Notes and 100 px for the others.
        header->resizeSection(c, layout_.width[c] > 0 ? layout_.width[c] : (c == ColNotes ? 220 : 100));
        header->setSectionHidden(c, layout_.hidden[c]);
    }
    if (layout_.sortColumn) {
        model_->sortBy(*layout_.sortColumn, layout_.descending);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(*layout_.sortColumn,
                                 layout_.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    if (layout_.geometry)
        restoreWindowPlace(this, *layout_.geometry);
    else
        resize(900, 560);
    // Checking the switch fires its toggled signal, which switches to the grid.
    if (layout_.grid)
        gridSwitch_->setChecked(true);
}

// Reads the whole layout back from the header, the model and the window. Hidden columns keep their
// earlier widths.
void CollectionWindow::saveLayout()
{
    auto* header = table_->horizontalHeader();
    for (int v = 0; v < CollectionColumnCount; ++v)
        layout_.order[v] = header->logicalIndex(v);
    for (int c = 0; c < CollectionColumnCount; ++c) {
        layout_.hidden[c] = header->isSectionHidden(c);
        if (!layout_.hidden[c] && header->sectionSize(c) > 0)
            layout_.width[c] = header->sectionSize(c);
    }
    layout_.sortColumn = model_->rows().sortColumn();
    layout_.descending = model_->rows().descending();
    layout_.grid = showsGrid();
    // The window place is taken only while the window is visible, or when none is saved yet; so
    // the save in the destructor after a close keeps the place taken at close.
    if (isVisible() || !layout_.geometry)
        layout_.geometry = windowPlace(this);
    saveCollectionLayout(st_.appDir, layout_);
}

void CollectionWindow::headerClicked(int section)
{
    const auto column = static_cast<CollectionColumn>(section);
    // Clicks on columns with SortKind::None are ignored.
    if (columnSortKind(column) == SortKind::None)
        return;
    // A second click on the same column reverses it.
    const bool descending = model_->rows().sortColumn() == column && !model_->rows().descending();
    model_->sortBy(column, descending);
    auto* header = table_->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(section, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    saveLayout();
}

void CollectionWindow::updateCount()
{
    count_->setText(QString::fromStdString(model_->rows().countText()));
}

QAbstractItemView* CollectionWindow::currentView() const
{
    return showsGrid() ? static_cast<QAbstractItemView*>(grid_) : table_;
}

bool CollectionWindow::showsGrid() const
{
    return views_->currentWidget() == grid_;
}

void CollectionWindow::showGrid(bool grid)
{
    // Already showing it: only the radio buttons are synced. This branch also ends the loop in
    // which setChecked re-enters this method through the toggled signal.
    if (grid == showsGrid()) {
        (grid ? gridSwitch_ : tableSwitch_)->setChecked(true);
        return;
    }
    // The two views sit on different models and so have separate selection models; the selection
    // is carried over by record.
    rememberSelection();
    const bool focused = currentView()->hasFocus();
    views_->setCurrentWidget(grid ? static_cast<QWidget*>(grid_) : table_);
    (grid ? gridSwitch_ : tableSwitch_)->setChecked(true);
    restoreSelection();
    if (focused)
        currentView()->setFocus();
}

std::vector<int> CollectionWindow::selectedRecords() const
{
    std::vector<int> rows;
    // Table rows select every column, so each row yields many indexes; the grid counts only
    // ColName. Sorting and removing duplicates leaves one entry per view row, in shown order,
    // before mapping each row to its record.
    for (const QModelIndex& at : currentView()->selectionModel()->selectedIndexes())
        if (at.column() == (showsGrid() ? int(ColName) : at.column()))
            rows.push_back(at.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<int> records;
    records.reserve(rows.size());
    for (int row : rows)
        records.push_back(model_->recordAt(row));
    return records;
}

std::vector<int> CollectionWindow::outputRecords() const
{
    // Passes the selection and the shown records to the free function of the same name.
    return bw::outputRecords(selectedRecords(), model_->rows().shownRecords());
}

void CollectionWindow::rememberSelection()
{
    keptSelection_ = selectedRecords();
    const QModelIndex current = currentView()->currentIndex();
    // The current item is kept as a record too, or -1 when there is none.
    keptCurrent_ = current.isValid() ? model_->recordAt(current.row()) : -1;
}

void CollectionWindow::restoreSelection()
{
    QAbstractItemView* view = currentView();
    QAbstractItemModel* shown = view->model();
    // Restored ranges cover only the name cell in the grid and every column in the table.
    const int lastColumn = showsGrid() ? ColName : CollectionColumnCount - 1;
    const int firstColumn = showsGrid() ? ColName : 0;
    std::vector<int> rows;
    // Records no longer shown, for example filtered out, are dropped.
    for (int record : keptSelection_)
        if (const int row = model_->rowOf(record); row >= 0)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    QItemSelection selection;
    // Runs of consecutive rows become one range each: rows {3,4,5,9} give the ranges 3–5 and 9–9.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.select(shown->index(rows[i], firstColumn), shown->index(rows[j], lastColumn));
        i = j + 1;
    }
    const int currentRow = model_->rowOf(keptCurrent_);
    // The current index is set with NoUpdate so it does not alter the selection; ClearAndSelect
    // then replaces the whole selection.
    if (currentRow >= 0)
        view->selectionModel()->setCurrentIndex(shown->index(currentRow, firstColumn),
                                                QItemSelectionModel::NoUpdate);
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Order: the model catches up, then the count label, then the Undo and Redo names.
void CollectionWindow::refresh()
{
    model_->refresh();
    updateCount();
    nameUndo_();
}

void CollectionWindow::command(const std::function<void()>& run)
{
    // The main window's modal box or window has the last word until it closes.
    if (QApplication::activeModalWidget())
        return;
    runNow(run);
}

// Does not check for modal widgets, so ImportWindow can apply through it while it is itself modal.
void CollectionWindow::runNow(const std::function<void()>& run)
{
    // The main window's handler path refreshes this window itself.
    if (options_.runCommand) {
        options_.runCommand(run);
        return;
    }
    runHandler(*st_.sys.boxes, run);
    refresh();
}

void CollectionWindow::openRow(int row)
{
    // A row with no record does nothing.
    const int record = model_->recordAt(row);
    if (record < 0)
        return;
    command([this, record] { openRecord(st_, record); });
    // The main window is raised after the command so the opened record is seen there.
    if (main_) {
        main_->raise();
        main_->activateWindow();
    }
}

void CollectionWindow::printSelected()
{
    // The records are chosen inside the command, at the moment it runs.
    command([this] { printSelection(st_, model_->rows(), outputRecords()); });
}

void CollectionWindow::pdfSelected()
{
    command([this] { pdfSelection(st_, model_->rows(), outputRecords()); });
}

void CollectionWindow::exportSelected()
{
    command([this] { exportSelection(st_, model_->rows(), outputRecords()); });
}

void CollectionWindow::summarizeSelected()
{
    command([this] {
        const std::vector<int> records = outputRecords();
        const FinanceFigures figures = selectionFinances(model_->rows(), records);
        const QString title =
            QString::fromStdString(selectionFinancesTitle(static_cast<int>(records.size())));
        // A showFigures hook takes the figures; without one, the summary window opens modally.
        if (options_.showFigures) {
            options_.showFigures(figures, title);
            return;
        }
        Tfinform finform(this, figures);
        finform.setWindowTitle(title);
        finform.exec();
    });
}

void CollectionWindow::chartSelected()
{
    command([this] {
        if (!options_.showCharts)
            return;
        // With a selection, the charts get it and true; without one, they get the records from
        // outputRecords and false.
        const std::vector<int> selected = selectedRecords();
        options_.showCharts(selected.empty() ? outputRecords() : selected, !selected.empty());
    });
}

void CollectionWindow::importCsv()
{
    if (QApplication::activeModalWidget())
        return;
    // The chooseImportFile hook is used when set; a cancelled choice ends here.
    const std::optional<Path> path =
        options_.chooseImportFile ? options_.chooseImportFile() : chooseCsvToImport(this);
    if (!path)
        return;
    command([this, &path] {
        // The import window gets the whole file's bytes and its file name; its apply callback goes
        // through runNow, so applying works while the import window is modal.
        auto* window =
            new ImportWindow(this, st_, readWholeFile(*path), QFileInfo(pathToQt(*path)).fileName(),
                             [this](const std::function<void()>& apply) { runNow(apply); });
        window->setAttribute(Qt::WA_DeleteOnClose);
        // If preparing fails, the window is deleted before any signal is connected.
        if (!window->prepare()) {
            delete window;
            return;
        }
        // After an import the new rows are refreshed in, and the first added record becomes
        // current and selected, whole-row in the table, then scrolled to.
        connect(window, &ImportWindow::imported, this, [this](int first, int) {
            refresh();
            // The first added record, as the main window shows it.
            const int row = model_->rowOf(first);
            if (row < 0)
                return;
            QAbstractItemView* view = currentView();
            const QModelIndex at = view->model()->index(row, showsGrid() ? int(ColName) : 0);
            view->selectionModel()->setCurrentIndex(
                at, QItemSelectionModel::ClearAndSelect |
                        (showsGrid() ? QItemSelectionModel::NoUpdate : QItemSelectionModel::Rows));
            view->scrollTo(at);
            // Where Ctrl+Z takes the import back at once.
            view->setFocus();
        });
        // Back to this window, whose keys (Ctrl+Z among them) work on at once.
        connect(window, &QDialog::finished, this, [this] {
            raise();
            activateWindow();
        });
        // Shown rather than exec'd, so importCsv returns while the window stays open and modal.
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
    });
}

// Focuses the view and, if it has no current item and has rows, makes the first row current and
// selected.
void CollectionWindow::moveIntoView()
{
    QAbstractItemView* view = currentView();
    view->setFocus();
    if (!view->currentIndex().isValid() && view->model()->rowCount() > 0) {
        const QModelIndex first = view->model()->index(0, showsGrid() ? int(ColName) : 0);
        view->selectionModel()->setCurrentIndex(
            first, QItemSelectionModel::ClearAndSelect |
                       (showsGrid() ? QItemSelectionModel::NoUpdate : QItemSelectionModel::Rows));
    }
}

bool CollectionWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == main_) {
        // The program closes: this window goes with it.
        if (event->type() == QEvent::Hide && !event->spontaneous() && !main_->isVisible())
            close();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // In the filter box, an unmodified Down moves into the view, and Enter opens the first row
    // shown.
    if (watched == filter_) {
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
            moveIntoView();
            return true;
        }
        if (enter) {
            openRow(0);
            return true;
        }
        return false;
    }
    // An unmodified Enter in either view opens the current row, and is consumed even when there is
    // none.
    if ((watched == table_ || watched == grid_) && enter && key->modifiers() == Qt::NoModifier) {
        const QModelIndex at = currentView()->currentIndex();
        if (at.isValid())
            openRow(at.row());
        return true;
    }
    return false;
}

void CollectionWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Closed, it was not told of the lists' changes.
    refresh();
    // Typing right after opening goes into the filter.
    filter_->setFocus();
}

void CollectionWindow::closeEvent(QCloseEvent* event)
{
    // Saved while the window is still visible, so its place is captured.
    saveLayout();
    QWidget::closeEvent(event);
}

} // namespace bw
