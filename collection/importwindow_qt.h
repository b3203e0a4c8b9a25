#pragma once
// "Import from CSV": the mapping window. Each column of the file gets a
// field, the records are shown as they will be stored, with the rows that
// cannot be and the texts that change; nothing is written before Import.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "import/importapply.h"
#include "import/importrows.h"
#include "platform/progress_qt.h"
#include "state/mainstate.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableWidget;

namespace bw {

// The file dialog for the CSV file to import; nothing when none is chosen.
std::optional<Path> chooseCsvToImport(QWidget* parent);

class ImportWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int PreviewRows = 20;

    // Runs the import's write; its errors show in the "Error" box.
    using Runner = std::function<void(const std::function<void()>& apply)>;

    // bytes: the file as read; fileName: shown in the title. run: empty,
    // the write runs with the Error box and nothing more.
    ImportWindow(QWidget* parent, MainState& st, std::string bytes, const QString& fileName, Runner run = {});
    ~ImportWindow() override;

    // Reads the rows with the detected separator; false when the user
    // cancelled the reading.
    bool prepare();

    QComboBox* separatorBox() const { return separator_; }
    QComboBox* dateOrderBox() const { return dateOrder_; }
    // The field chosen for each column of the file, in the file's order.
    const std::vector<QComboBox*>& fieldBoxes() const { return fieldBoxes_; }
    QTableWidget* preview() const { return preview_; }
    QListWidget* problemList() const { return problems_; }
    QListWidget* changeList() const { return changes_; }
    QListWidget* newEntryList() const { return newEntries_; }
    QRadioButton* skipRows() const { return skip_; }
    QRadioButton* emptyFields() const { return empty_; }
    QCheckBox* addEntries() const { return addEntries_; }
    QLabel* summary() const { return summary_; }
    QPushButton* importButton() const { return import_; }
    const ImportPlan& plan() const { return plan_; }

signals:
    // The records were added and written; first: the first added record.
    void imported(int first, int count);

protected:
private:
    struct Setup {
        char separator = ',';
        CsvTable table;
        std::vector<ImportField> fields;
        bool otherDateOrder = false;
    };

    void buildControls();
    // Plans the import for setup; the window takes it unless the user
    // cancelled, when the controls go back to what they showed.
    bool tryPlan(Setup setup);
    void showSetup();
    void fillColumns();
    void showPlan();
    void showChoice();
    void separatorChosen(int index);
    void fieldChosen(std::size_t column, int index);
    void dateOrderChosen(int index);
    void importClicked();
    ImportChoice choice() const;

    MainState& st_;
    Runner run_;
    // Over this window once it shows, so that it stays in front.
    QtProgressReporter progress_{this};
    std::string bytes_;
    Setup setup_;
    PickEntries lists_;
    ImportPlan plan_;

    QComboBox* separator_ = nullptr;
    QComboBox* dateOrder_ = nullptr;
    QScrollArea* columnArea_ = nullptr;
    QWidget* lowerBox_ = nullptr;
    QGridLayout* columns_ = nullptr;
    std::vector<QComboBox*> fieldBoxes_;
    std::vector<QWidget*> columnWidgets_;
    QTableWidget* preview_ = nullptr;
    QGroupBox* problemGroup_ = nullptr;
    QListWidget* problems_ = nullptr;
    QRadioButton* skip_ = nullptr;
    QRadioButton* empty_ = nullptr;
    QGroupBox* changeGroup_ = nullptr;
    QListWidget* changes_ = nullptr;
    QGroupBox* entryGroup_ = nullptr;
    QListWidget* newEntries_ = nullptr;
    QCheckBox* addEntries_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* import_ = nullptr;
};

} // namespace bw
