// A collection carried to another folder (a copied folder, a USB stick that
// mounts elsewhere) keeps every picture that lies inside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/harness.h"

namespace bw {
namespace {

TEST(MovedFolder, PicturesInsideTheFolderStayRelativeAndAreFoundAfterTheMove)
{
    test::TempDir outer;
    const std::string first = outer.path + "/stick-a", second = outer.path + "/stick-b";
    {
        test::Harness h;
        h.home = first;
        std::filesystem::create_directories(first + "/pictures");
        std::filesystem::create_directories(first + "/art/old");
        test::writeFile(first + "/pictures/AbcDefGh.jpg", "x");
        test::writeFile(first + "/art/old/bo.jpg", "x");
        test::writeFile(first + "/bear.jpg", "x");
        h.startWith({"AbcDefGh|Bear|||||||||0|0|0|0|0|pictures/AbcDefGh.jpg",
                     "BbcDefGh|Bo|||||||||0|0|0|0|0|art/old/bo.jpg", "CbcDefGh|Cy|||||||||0|0|0|0|0|bear.jpg"});
        // Every record is left once, so each is stored.
        h.moveTo(1);
        h.moveTo(2);
        h.moveTo(0);
        h.close();
        EXPECT_TRUE(h.boxes.shown.empty()) << h.boxes.texts().front();
        // A bare name keeps becoming the full path it names.
        EXPECT_EQ(h.read("a3.pvd"), "AbcDefGh|Bear||||||0.00|0.00|0.00|0|0|0|0|0|pictures/AbcDefGh.jpg\r\n"
                                    "BbcDefGh|Bo||||||0.00|0.00|0.00|0|0|0|0|0|art/old/bo.jpg\r\n"
                                    "CbcDefGh|Cy||||||0.00|0.00|0.00|0|0|0|0|0|" +
                                        first + "/bear.jpg\r\n");
    }
    std::filesystem::rename(first, second);
    test::Harness h;
    h.home = second;
    h.start();
    h.moveTo(1);
    EXPECT_TRUE(h.boxes.shown.empty()) << h.boxes.texts().front();
    EXPECT_EQ(h.loader.loaded,
              (std::vector<std::string>{second + "/pictures/AbcDefGh.jpg", second + "/art/old/bo.jpg"}));
}

} // namespace
} // namespace bw
