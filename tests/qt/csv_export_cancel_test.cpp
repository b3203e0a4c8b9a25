// A long CSV export through the real progress window: it shows, and its
// Cancel ends the export with no file written and the old one untouched.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <thread>

#include "editing/picklists.h"
#include "platform/progress_qt.h"
#include "printing/csvexport.h"
#include "tests/harness.h"
#include "tests/qt/shown_progress.h"

namespace bw {
namespace {

using test::shownProgress;

// The real window, each step held back a little: a few thousand records
// then take longer than the half second before the window shows.
class SlowedProgress : public IProgressReporter {
public:
    std::unique_ptr<IProgress> begin(const std::string& label, long total) override
    {
        return std::make_unique<Step>(*this, real_.begin(label, total));
    }
    long steps = 0;
    long lastDone = 0;

private:
    struct Step : IProgress {
        Step(SlowedProgress& owner, std::unique_ptr<IProgress> real) : owner(owner), real(std::move(real)) {}
        bool step(long done) override
        {
            ++owner.steps;
            owner.lastDone = done;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            return real->step(done);
        }
        SlowedProgress& owner;
        std::unique_ptr<IProgress> real;
    };
    QtProgressReporter real_{nullptr};
};

TEST(CsvExportCancel, TheProgressWindowsCancelLeavesTheOldFileAndNothingElse)
{
    test::Harness h;
    SlowedProgress progress;
    h.st.sys.progress = &progress;
    fillBuiltInEntries(h.st);
    const int records = 8000;
    for (int i = 0; i < records; ++i)
        h.st.RecordList.add(test::recordLine({.key = "k" + std::to_string(i), .name = "Bongo"}));
    h.write("Beanies.csv", "old");
    h.savefile.choice = h.file("Beanies.csv");

    // Clicks Cancel as soon as the window shows.
    bool clicked = false;
    QString label;
    QTimer canceller;
    canceller.setInterval(20);
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        if (QProgressDialog* dialog = shownProgress(); dialog && !clicked)
            if (auto* cancel = dialog->findChild<QPushButton*>()) {
                label = dialog->labelText();
                clicked = true;
                cancel->click();
            }
    });
    canceller.start();
    h.run([&] { exportcsvClick(h.st); });

    ASSERT_TRUE(h.boxes.shown.empty()) << h.boxes.texts()[0];
    ASSERT_TRUE(clicked) << "no progress window in " << progress.steps << " steps";
    EXPECT_EQ(label, "Saving Beanies.csv...");
    EXPECT_LT(progress.lastDone, records - 128) << "not cancelled part-way";
    EXPECT_EQ(shownProgress(), nullptr);
    EXPECT_EQ(h.read("Beanies.csv"), "old");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(h.home))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Beanies.csv"});
}

} // namespace
} // namespace bw
