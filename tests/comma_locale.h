#pragma once
// A locale whose decimal point is a comma, made for the run with localedef
// in a temporary folder, so the money tests bite on a machine that has no
// such locale installed (a bare CI image has only C and POSIX).
#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace bw::test {

struct CommaLocale {
    locale_t handle = nullptr;
    std::string whyNot; // set when no locale could be made

    // Made once per process; later calls return the same one.
    static const CommaLocale& get()
    {
        static const CommaLocale made = make();
        return made;
    }

private:
    static CommaLocale make()
    {
        CommaLocale l;
        std::string tmpl = (std::filesystem::temp_directory_path() / "bindlewick-locale-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            l.whyNot = "no temporary folder for the locale: " + std::string(std::strerror(errno));
            return l;
        }
        const std::string dir = tmpl;
        // Only the numbers are defined; the other categories stay as in "C".
        std::ofstream(dir + "/comma.src") << "LC_NUMERIC\n"
                                             "decimal_point \"<U002C>\"\n"
                                             "thousands_sep \"<U002E>\"\n"
                                             "grouping 3;3\n"
                                             "END LC_NUMERIC\n";
        // -c: the missing categories are only warnings; success is judged by
        // loading the result below, not by localedef's exit status.
        const std::string cmd =
            "localedef -c -i '" + dir + "/comma.src' '" + dir + "/bw_comma' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        const int rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

        const char* old = getenv("LOCPATH");
        const std::string oldPath = old ? old : "";
        setenv("LOCPATH", dir.c_str(), 1);
        l.handle = newlocale(LC_NUMERIC_MASK, "bw_comma", static_cast<locale_t>(nullptr));
        const int err = errno;
        if (old)
            setenv("LOCPATH", oldPath.c_str(), 1);
        else
            unsetenv("LOCPATH");
        // The loaded data is mapped into memory; the files are no longer needed.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);

        if (!l.handle) {
            l.whyNot = "localedef could not make a locale with a decimal comma (localedef exit status " +
                       std::to_string(rc) + (rc == 127 ? ": not installed" : "") +
                       "; newlocale: " + std::strerror(err) + ")";
        } else if (std::strcmp(nl_langinfo_l(RADIXCHAR, l.handle), ",") != 0) {
            freelocale(l.handle);
            l.handle = nullptr;
            l.whyNot = "the locale made has no decimal comma";
        }
        return l;
    }
};

// This thread formats and reads numbers in locale l until the end of the scope.
class UsingLocale {
public:
    explicit UsingLocale(locale_t l) : old_(uselocale(l)) {}
    ~UsingLocale() { uselocale(old_); }
    UsingLocale(const UsingLocale&) = delete;
    UsingLocale& operator=(const UsingLocale&) = delete;

private:
    locale_t old_;
};

// A fixture that runs each test in the comma locale, and skips it with the
// reason where none can be made.
template <class Base = ::testing::Test> class InCommaLocale : public Base {
protected:
    void SetUp() override
    {
        const auto& l = CommaLocale::get();
        if (!l.handle)
            GTEST_SKIP() << l.whyNot;
        using_.emplace(l.handle);
    }
    void TearDown() override { using_.reset(); }

private:
    std::optional<UsingLocale> using_;
};

} // namespace bw::test
