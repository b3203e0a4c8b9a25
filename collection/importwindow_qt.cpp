/*
 * The CSV import window keeps the file's bytes and, in setup_, the chosen separator, field per
 * column and date order, together with the plan made from them. prepare first reads the file with
 * a detected separator and maps columns from the header row. Each change the user makes copies
 * setup_, alters the copy and hands it to tryPlan; only a plan that was not cancelled replaces
 * setup_ and plan_, and a cancelled one puts the controls back to match the old setup_. showPlan
 * draws the preview and the three lists from plan_, and Import runs applyImport on that plan
 * before emitting imported and closing.
 */
#include "collection/importwindow_qt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "import/importview.h"
#include "platform/guard.h"
#include "platform/path_qt.h"
#include "platform/style_qt.h"
#include "platform/windowplace_qt.h"

namespace bw {

namespace {

// Long lists are cut: nobody reads ten thousand lines in a window.
constexpr std::size_t ListedLines = 1000;

// The order matches the entries of the separator box: showSetup and separatorChosen both index
// this array by box position.
const struct {
    const char* name;
    char separator;
} Separators[] = {{"Comma", ','}, {"Semicolon", ';'}, {"Tab", '\t'}};

// The texts from the import code are taken as UTF-8.
QString utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text shown in a label, where "&" would mark a key.
QString plainLabel(const std::string& text)
{
    // "&&" shows as a literal "&" instead of marking a shortcut key.
    return utf8(text).replace('&', QStringLiteral("&&"));
}

// Makes the first line current without changing the selection, so the keyboard starts at the top.
void fillList(QListWidget* list, const std::vector<std::string>& lines)
{
    list->clear();
    for (const std::string& line : lines)
        list->addItem(utf8(line));
    if (list->count() > 0)
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

QListWidget* newList(QWidget* parent, const char* name, const char* accessible)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessible);
    list->setMinimumHeight(60);
    return list;
}

} // namespace

// Starts in the Documents folder, or the home folder when that location is empty or missing; a
// cancelled dialog gives an empty path, so nothing is returned.
std::optional<Path> chooseCsvToImport(QWidget* parent)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString file =
        QFileDialog::getOpenFileName(parent, QStringLiteral("Import from CSV"), folder,
                                     QStringLiteral("CSV files (*.csv *.txt);;All files (*)"));
    if (file.isEmpty())
        return std::nullopt;
    return pathFromQt(file);
}

// The pick-list entries are read once here, so every plan made in this window uses the same
// entries.
ImportWindow::ImportWindow(QWidget* parent, MainState& st, std::string bytes, const QString& fileName,
                           Runner run)
    : QDialog(parent), st_(st), run_(std::move(run)), bytes_(std::move(bytes)), lists_(pickEntries(st.ui))
{
    useOwnLook(this);
    setObjectName("importWindow");
    setWindowTitle("Import from CSV - " + fileName);
    setSizeGripEnabled(true);
    buildControls();
    resize(1100, 700);
    keepWindowPlace(this, st_.appDir, "import");
}

ImportWindow::~ImportWindow() = default;

void ImportWindow::buildControls()
{
    auto* top = new QVBoxLayout(this);

    auto* settings = new QHBoxLayout;
    separator_ = new QComboBox(this);
    separator_->setObjectName("separator");
    for (const auto& s : Separators)
        separator_->addItem(s.name);
    auto* separatorLabel = new QLabel("&Separator:", this);
    separatorLabel->setBuddy(separator_);
    settings->addWidget(separatorLabel);
    settings->addWidget(separator_);
    settings->addSpacing(24);
    dateOrder_ = new QComboBox(this);
    dateOrder_->setObjectName("dateOrder");
    // Entry 0 is the collection's own date order and entry 1 the other one; otherDateOrder is true
    // exactly when entry 1 is chosen.
    dateOrder_->addItem(utf8(dateOrderName(st_.dateOrder) + ", the collection's order"));
    dateOrder_->addItem(utf8(dateOrderName(otherDateOrder(st_.dateOrder))));
    auto* dateLabel = new QLabel("&Dates in the file:", this);
    dateLabel->setBuddy(dateOrder_);
    settings->addWidget(dateLabel);
    settings->addWidget(dateOrder_);
    settings->addStretch(1);
    top->addLayout(settings);

    auto* upper = new QSplitter(Qt::Horizontal, this);
    auto* columnGroup = new QGroupBox("Columns of the file", upper);
    auto* columnLayout = new QVBoxLayout(columnGroup);
    // columnArea_ is kept so that fillColumns can widen the pane to fit the rebuilt grid.
    auto* scroll = columnArea_ = new QScrollArea(columnGroup);
    scroll->setObjectName("columns");
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* inner = new QWidget(scroll);
    // The grid is rebuilt by fillColumns, which finds its widget again through parentWidget;
    // column 2, the samples, takes the spare width.
    columns_ = new QGridLayout(inner);
    columns_->setColumnStretch(2, 1);
    columns_->setAlignment(Qt::AlignTop);
    scroll->setWidget(inner);
    columnLayout->addWidget(scroll);
    upper->addWidget(columnGroup);

    auto* previewGroup = new QGroupBox("Preview: the records as they will be stored", upper);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    preview_ = new QTableWidget(previewGroup);
    preview_->setObjectName("preview");
    preview_->setAccessibleName("Preview of the records");
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setTabKeyNavigation(false);
    preview_->setWordWrap(false);
    preview_->verticalHeader()->hide();
    previewLayout->addWidget(preview_);
    upper->addWidget(previewGroup);
    // Extra width goes to the preview and not to the column list.
    upper->setStretchFactor(0, 0);
    upper->setStretchFactor(1, 1);
    // Upper part against lower lists in a 3 to 1 share of the height.
    top->addWidget(upper, 3);

    // The lists and their choices; gone when there is nothing to list, so
    // that the preview takes the room.
    lowerBox_ = new QWidget(this);
    auto* lower = new QHBoxLayout(lowerBox_);
    lower->setContentsMargins(0, 0, 0, 0);
    problemGroup_ = new QGroupBox("Rows that cannot be stored as they are", this);
    auto* problemLayout = new QVBoxLayout(problemGroup_);
    problems_ = newList(problemGroup_, "problems", "Rows that cannot be stored as they are");
    problemLayout->addWidget(problems_);
    skip_ = new QRadioButton("S&kip these rows", problemGroup_);
    skip_->setObjectName("skipRows");
    empty_ = new QRadioButton("Import them with those fields &empty", problemGroup_);
    empty_->setObjectName("emptyFields");
    // Skipping is the default, so choice() starts with skipProblemRows true.
    skip_->setChecked(true);
    problemLayout->addWidget(skip_);
    problemLayout->addWidget(empty_);
    lower->addWidget(problemGroup_, 1);

    changeGroup_ = new QGroupBox("Texts changed on the way in", this);
    auto* changeLayout = new QVBoxLayout(changeGroup_);
    changes_ = newList(changeGroup_, "changes", "Texts changed on the way in");
    changeLayout->addWidget(changes_);
    lower->addWidget(changeGroup_, 1);

    entryGroup_ = new QGroupBox("Texts that match no pick-list entry", this);
    auto* entryLayout = new QVBoxLayout(entryGroup_);
    newEntries_ = newList(entryGroup_, "newEntries", "Texts that match no pick-list entry");
    entryLayout->addWidget(newEntries_);
    addEntries_ = new QCheckBox("&Add them as new entries of their lists", entryGroup_);
    addEntries_->setObjectName("addEntries");
    addEntries_->setToolTip("Otherwise those fields are left without a selection.");
    addEntries_->setChecked(true);
    entryLayout->addWidget(addEntries_);
    lower->addWidget(entryGroup_, 1);
    top->addWidget(lowerBox_, 1);

    auto* bottom = new QHBoxLayout;
    summary_ = new QLabel(this);
    summary_->setObjectName("summary");
    bottom->addWidget(summary_, 1);
    auto* buttons = new QDialogButtonBox(this);
    import_ = buttons->addButton("&Import", QDialogButtonBox::AcceptRole);
    import_->setObjectName("import");
    import_->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName("cancel");
    bottom->addWidget(buttons);
    top->addLayout(bottom);

    // activated fires only on a user's pick, so the boxes set in code do not replan.
    connect(separator_, &QComboBox::activated, this, &ImportWindow::separatorChosen);
    connect(dateOrder_, &QComboBox::activated, this, &ImportWindow::dateOrderChosen);
    // Only skip_ is connected: in the group the two buttons toggle together, so one signal covers
    // each change.
    connect(skip_, &QRadioButton::toggled, this, [this] { showChoice(); });
    connect(addEntries_, &QCheckBox::toggled, this, [this] { showChoice(); });
    connect(import_, &QPushButton::clicked, this, &ImportWindow::importClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool ImportWindow::prepare()
{
    Setup setup;
    // No separator is given, so readCsv picks one and the table reports which.
    setup.table = readCsv(bytes_);
    setup.separator = setup.table.separator;
    if (!setup.table.rows.empty())
        setup.fields = matchHeaders(setup.table.rows[0]);
    const bool planned = tryPlan(std::move(setup));
    // Columns are drawn even after a cancel; setup_ then has no rows and the grid shows only its
    // headings.
    fillColumns();
    return planned;
}

bool ImportWindow::tryPlan(Setup setup)
{
    std::unique_ptr<IProgress> progress;
    // Once the window shows, progress appears over it; before that the application's reporter is
    // used, and without one there is no progress and no way to cancel.
    IProgressReporter* reporter = isVisible() ? &progress_ : st_.sys.progress;
    if (reporter)
        progress = reporter->begin("Reading the rows...", static_cast<long>(setup.table.rows.size()));
    ImportPlan plan =
        planImport(setup.table, setup.fields, lists_, {st_.dateOrder, setup.otherDateOrder}, progress.get());
    // Closes the progress before the controls change.
    progress.reset();
    if (plan.cancelled) {
        // The user's pick already changed a box; showSetup sets it back to the setup_ still in
        // force.
        showSetup();
        return false;
    }
    // setup_ and plan_ are replaced together so that what is shown always matches one plan.
    setup_ = std::move(setup);
    plan_ = std::move(plan);
    showSetup();
    showPlan();
    return true;
}

void ImportWindow::showSetup()
{
    // Signals stay blocked while the boxes are set, so these changes never count as choices.
    const QSignalBlocker a(separator_), b(dateOrder_);
    // If no entry matches the separator, the box keeps the entry it had.
    for (int i = 0; i < separator_->count(); ++i)
        if (Separators[i].separator == setup_.separator)
            separator_->setCurrentIndex(i);
    dateOrder_->setCurrentIndex(setup_.otherDateOrder ? 1 : 0);
    // Bounded by both sizes, since the boxes can be from the columns drawn before this setup.
    for (std::size_t c = 0; c < fieldBoxes_.size() && c < setup_.fields.size(); ++c) {
        const QSignalBlocker blocked(fieldBoxes_[c]);
        fieldBoxes_[c]->setCurrentIndex(static_cast<int>(setup_.fields[c]));
    }
}

void ImportWindow::fillColumns()
{
    // Deleting each widget also takes it out of the grid, leaving only new rows.
    for (QWidget* w : columnWidgets_)
        delete w;
    columnWidgets_.clear();
    fieldBoxes_.clear();
    QWidget* inner = columns_->parentWidget();
    const auto heading = [&](const char* text, int column) {
        auto* label = new QLabel(QStringLiteral("<b>%1</b>").arg(text), inner);
        columns_->addWidget(label, 0, column);
        columnWidgets_.push_back(label);
    };
    heading("Column", 0);
    heading("Field", 1);
    heading("First row", 2);
    const auto& rows = setup_.table.rows;
    // The first row is the header row; its length sets the number of columns listed.
    const std::size_t count = rows.empty() ? 0 : rows[0].size();
    for (std::size_t c = 0; c < count; ++c) {
        const std::string header = shownCell(setup_.table, rows[0][c]);
        // Columns count from 1 here: an empty header in the first column shows as "(column 1)".
        const QString name = header.empty() ? QStringLiteral("(column %1)").arg(c + 1) : utf8(header);
        auto* label = new QLabel(header.empty() ? name : plainLabel(header), inner);
        auto* box = new QComboBox(inner);
        box->setObjectName(QStringLiteral("field%1").arg(c + 1));
        box->setAccessibleName("Field of column " + name);
        // Entries follow ImportField order, so a box's index converts straight to its field and
        // back.
        for (int f = 0; f < ImportFieldCount; ++f)
            box->addItem(utf8(importFieldName(static_cast<ImportField>(f))));
        box->setCurrentIndex(static_cast<int>(setup_.fields[c]));
        label->setBuddy(box);
        // The sample comes from the second row, the first record; it is empty when that row is
        // missing or shorter.
        const std::string first =
            rows.size() > 1 && c < rows[1].size() ? shownCell(setup_.table, rows[1][c]) : "";
        auto* sample = new QLabel(inner);
        // simplified folds line breaks and runs of spaces into one space before the text is cut to
        // 150 pixels.
        sample->setText(sample->fontMetrics().elidedText(utf8(first).simplified(), Qt::ElideRight, 150));
        sample->setEnabled(false);
        const int row = static_cast<int>(c) + 1;
        columns_->addWidget(label, row, 0);
        columns_->addWidget(box, row, 1);
        columns_->addWidget(sample, row, 2);
        columnWidgets_.insert(columnWidgets_.end(), {label, box, sample});
        fieldBoxes_.push_back(box);
        // The column number is captured by value for fieldChosen.
        connect(box, &QComboBox::activated, this, [this, c](int index) { fieldChosen(c, index); });
    }
    // The columns come and go with the separator; Tab still walks the
    // window from top to bottom.
    std::vector<QWidget*> chain = {separator_, dateOrder_};
    chain.insert(chain.end(), fieldBoxes_.begin(), fieldBoxes_.end());
    chain.insert(chain.end(),
                 {preview_, problems_, skip_, empty_, changes_, newEntries_, addEntries_, import_});
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    // Every field's name readable without widening the pane by hand.
    columnArea_->setMinimumWidth(std::min(inner->sizeHint().width() + 24, 460));
}

void ImportWindow::showPlan()
{
    // Only the fields some column maps to get a preview column, after the first column with the
    // row label.
    const std::vector<ImportField> shown = importedFields(setup_.fields);
    const ImportChoice chosen = choice();
    preview_->clear();
    preview_->setColumnCount(static_cast<int>(shown.size()) + 1);
    QStringList titles{"Row"};
    for (ImportField f : shown)
        titles << utf8(importFieldName(f));
    preview_->setHorizontalHeaderLabels(titles);
    // At most PreviewRows records are shown; the lists and summary cover the rest.
    const int rows = std::min<int>(PreviewRows, static_cast<int>(plan_.records.size()));
    preview_->setRowCount(rows);
    std::size_t problem = 0;
    for (int r = 0; r < rows; ++r) {
        const ImportedRecord& rec = plan_.records[r];
        auto* label = new QTableWidgetItem(utf8(previewRowLabel(rec, chosen)));
        preview_->setItem(r, 0, label);
        for (std::size_t i = 0; i < shown.size(); ++i)
            preview_->setItem(r, static_cast<int>(i) + 1,
                              new QTableWidgetItem(utf8(previewText(rec, shown[i], lists_, plan_, chosen))));
        // The cells that cannot be stored as they are, with the reason.
        while (problem < plan_.problems.size() && plan_.problems[problem].row <= rec.row) {
            const ImportProblem& p = plan_.problems[problem++];
            const auto at = std::find(shown.begin(), shown.end(), p.field);
            // Problems of rows not shown or of fields without a column are passed over.
            if (p.row != rec.row || at == shown.end())
                continue;
            QTableWidgetItem* cell = preview_->item(r, static_cast<int>(at - shown.begin()) + 1);
            cell->setText(utf8(p.cell));
            cell->setForeground(QColor(180, 0, 0));
            cell->setToolTip(utf8(p.reason));
        }
        // Rows that will be skipped are greyed in every column.
        if (rec.problem && chosen.skipProblemRows)
            for (int c = 0; c < preview_->columnCount(); ++c)
                preview_->item(r, c)->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
    preview_->resizeColumnsToContents();

    // Each list stops at ListedLines lines, and an empty group hides; with all three empty the
    // whole lower part goes.
    fillList(problems_, problemLines(plan_, ListedLines));
    problemGroup_->setVisible(!plan_.problems.empty());
    fillList(changes_, changeLines(plan_, ListedLines));
    changeGroup_->setVisible(!plan_.changes.empty());
    fillList(newEntries_, newEntryLines(plan_, ListedLines));
    entryGroup_->setVisible(hasNewEntries(plan_));
    lowerBox_->setVisible(!plan_.problems.empty() || !plan_.changes.empty() || hasNewEntries(plan_));
    summary_->setText(utf8(importSummary(plan_, chosen)));
    // Import needs at least one mapped field and at least one record that the current choice would
    // store.
    import_->setEnabled(!shown.empty() && importedCount(plan_, chosen) > 0);
}

void ImportWindow::showChoice()
{
    // The plan stays; only what is shown of it follows the choice.
    showPlan();
}

// The radio button and check box give the two parts of the choice in that order.
ImportChoice ImportWindow::choice() const
{
    return {skip_->isChecked(), addEntries_->isChecked()};
}

void ImportWindow::separatorChosen(int index)
{
    // Choosing the separator already in use does nothing.
    if (index < 0 || Separators[index].separator == setup_.separator)
        return;
    Setup setup = setup_;
    setup.separator = Separators[index].separator;
    setup.table = readCsv(bytes_, setup.separator);
    // The file is read again and the fields matched anew from the new header row, so earlier
    // choices per column are dropped.
    setup.fields = setup.table.rows.empty() ? std::vector<ImportField>{} : matchHeaders(setup.table.rows[0]);
    if (tryPlan(std::move(setup)))
        fillColumns();
}

void ImportWindow::fieldChosen(std::size_t column, int index)
{
    Setup setup = setup_;
    setup.fields = withFieldAt(setup.fields, column, static_cast<ImportField>(index));
    // A plan is made only if the fields differ from those in use; the boxes are refreshed by
    // tryPlan's showSetup.
    if (setup.fields != setup_.fields)
        tryPlan(std::move(setup));
}

void ImportWindow::dateOrderChosen(int index)
{
    // Nothing happens when the choice matches the order in use.
    if ((index == 1) == setup_.otherDateOrder)
        return;
    Setup setup = setup_;
    setup.otherDateOrder = index == 1;
    tryPlan(std::move(setup));
}

void ImportWindow::importClicked()
{
    ImportDone result;
    bool finished = false;
    // finished is set only once applyImport returns, so if the runner stops the write early the
    // window stays open.
    const auto apply = [&] {
        const auto progress = progress_.begin("Importing...", static_cast<long>(plan_.records.size()));
        result = applyImport(st_, plan_, choice(), progress.get());
        finished = true;
    };
    // Without a runner, the write goes through runHandler with the application's message boxes.
    if (run_)
        run_(apply);
    else
        runHandler(*st_.sys.boxes, apply);
    if (!finished || result.cancelled)
        return; // the window stays, as it was
    // Reported before the window closes, with the first added record and how many were added.
    emit imported(result.first, result.count);
    accept();
}

} // namespace bw
