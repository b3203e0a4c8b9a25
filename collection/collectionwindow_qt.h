#pragma once
// "Collection": the whole collection beside the main window, as a sortable
// table or a grid of pictures, with a live filter, quick choices and the
// outputs over any selection.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "collection/layoutsettings.h"
#include "collection/tablemodel_qt.h"
#include "collection/thumbnails_qt.h"
#include "summaries/finances.h"

class QAbstractItemView;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QRadioButton;
class QStackedWidget;
class QTableView;

namespace bw {

struct CollectionWindowOptions {
    ThumbnailCache::Decoder decoder = ThumbnailCache::decodeFitted;
    // Shows the figures of a selection; empty: the summary window, modal.
    std::function<void(const FinanceFigures&, const QString& title)> showFigures;
    // Shows the charts of these records (RecordList rows); selected: a
    // selection, else the rows the filter shows. Empty: no Charts item.
    std::function<void(const std::vector<int>& records, bool selected)> showCharts;
    // Runs a command as the main window runs its own handlers, so that the
    // main window follows what it did (its first record, its last gone).
    // Empty: errors show in the "Error" box and nothing more.
    std::function<void(const std::function<void()>& command)> runCommand;
    // The CSV file to import; empty: the file dialog.
    std::function<std::optional<Path>()> chooseImportFile;
};

class CollectionWindow : public QWidget {
    Q_OBJECT

public:
    using Options = CollectionWindowOptions;

    // mainWindow shows the records opened here and owns this window, which
    // closes with it.
    CollectionWindow(QWidget* mainWindow, MainState& st, Options options = {});
    ~CollectionWindow() override;

    // Ctrl+L and the Collection button: shows the window of mainWindow,
    // making it the first time and raising it after.
    static CollectionWindow* showFor(QWidget* mainWindow, MainState& st, Options options = {});

    // The selected records in the order shown.
    std::vector<int> selectedRecords() const;
    // What the outputs work on: the selection, or with none the rows shown.
    std::vector<int> outputRecords() const;

    // Catches up with the lists and the record shown; cheap when nothing
    // changed. Whatever changes the lists calls it when done: the main
    // window after each handler and slider move, this window after each of
    // its commands, the session's save request.
    void refresh();

    void showGrid(bool grid);
    bool showsGrid() const;

    // Shows the record of that row in the main window, as a slider move.
    void openRow(int row);
    void printSelected();
    void pdfSelected();
    void exportSelected();
    void summarizeSelected();
    void chartSelected();
    // "Import from CSV...": a file, then the mapping window (modal, left
    // open on return); the added records show here once it is done.
    void importCsv();

    CollectionTableModel& model() { return *model_; }
    ThumbnailCache& thumbnails() { return *thumbnails_; }
    QLineEdit* filterBox() const { return filter_; }
    QTableView* table() const { return table_; }
    QListView* grid() const { return grid_; }
    QLabel* countLabel() const { return count_; }
    // Undo and Redo, named after the command when the menu opens.
    QMenu* editMenu() const { return editMenu_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void fillColumnsMenu(QMenu* menu, int column);
    void applyLayout();
    void saveLayout();
    void headerClicked(int section);
    void updateCount();
    void rememberSelection();
    void restoreSelection();
    void moveIntoView();
    // Runs a command unless the main window shows a modal box; errors show
    // in the "Error" box.
    void command(const std::function<void()>& run);
    // The same, also while a window of this one is modal.
    void runNow(const std::function<void()>& run);
    QAbstractItemView* currentView() const;

    QWidget* main_;
    MainState& st_;
    QMenu* editMenu_ = nullptr;
    std::function<void()> nameUndo_;
    Options options_;
    std::unique_ptr<ThumbnailCache> thumbnails_;
    CollectionTableModel* model_ = nullptr;
    QAbstractItemModel* gridModel_ = nullptr;
    CollectionLayout layout_;

    QLineEdit* filter_ = nullptr;
    QButtonGroup* choices_ = nullptr;
    QRadioButton* tableSwitch_ = nullptr;
    QRadioButton* gridSwitch_ = nullptr;
    QLabel* count_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QTableView* table_ = nullptr;
    QListView* grid_ = nullptr;

    std::vector<int> keptSelection_;
    int keptCurrent_ = -1;
};

} // namespace bw
