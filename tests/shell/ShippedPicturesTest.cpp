/*
 * Checks the cached getters for the shipped pictures. Each getter loads its file at first use and
 * keeps a picture it got, so later changes to the file are not seen; a call that gave nothing is
 * not kept, and the next call reads the file again. The fixture's ShippedPicturesFolder points the
 * resource folder at a fresh temporary folder and clears the caches when it is built and when it
 * is destroyed, so every test starts with nothing loaded. Pictures are told apart by their width.
 */
#include "shell/ShippedPictures.h"

#include "platform/ui/Picture.h"
#include "shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using shell_test::writePicture;

struct GetterCase {
    const char* file;
    std::shared_ptr<Picture> (*getter)();
};

// Pairs each getter with the file it reads; these are the same nine names as kShippedPictureFiles.
const GetterCase kGetters[] = {
    {"gopro.png", &gopro},        {"TB-connect.png", &TBconnect}, {"TB-all.png", &TBall},
    {"TB-none.png", &TBnone},     {"TB-photos.png", &TBphotos},   {"TB-movies.png", &TBmovies},
    {"TB-import.png", &TBimport}, {"TB-dfolder.png", &TBdfolder}, {"TB-settings.png", &TBsettings},
};

class ShippedPictures : public testing::Test {
protected:
    shell_test::ShippedPicturesFolder m_resources;
};

TEST_F(ShippedPictures, FirstLoadIsKeptAndTheFileIsNotReadAgain) {
    for (const auto& c : kGetters) {
        writePicture(m_resources.path(c.file), 11);
        const auto first = c.getter();
        ASSERT_NE(first, nullptr) << c.file;
        EXPECT_EQ(first->Width(), 11) << c.file;

        // A different picture under the same name, then none at all: the cache answers.
        writePicture(m_resources.path(c.file), 23);
        EXPECT_EQ(c.getter(), first) << c.file;
        std::filesystem::remove(m_resources.path(c.file));
        EXPECT_EQ(c.getter(), first) << c.file;
    }
}

TEST_F(ShippedPictures, ALoadThatGaveNothingIsTriedAgain) {
    for (const auto& c : kGetters) {
        EXPECT_EQ(c.getter(), nullptr) << c.file << ": missing";

        std::ofstream(m_resources.path(c.file)) << "not a picture";
        EXPECT_EQ(c.getter(), nullptr) << c.file << ": undecodable";

        writePicture(m_resources.path(c.file), 7);
        const auto loaded = c.getter();
        ASSERT_NE(loaded, nullptr) << c.file;
        EXPECT_EQ(loaded->Width(), 7) << c.file;
    }
}

// The files get widths 1 to 9 in table order, so a getter that read another getter's file or cache
// would report the wrong width.
TEST_F(ShippedPictures, EachGetterHasItsOwnCache) {
    int width = 1;
    for (const auto& c : kGetters) {
        writePicture(m_resources.path(c.file), width++);
    }
    width = 1;
    for (const auto& c : kGetters) {
        const auto picture = c.getter();
        ASSERT_NE(picture, nullptr) << c.file;
        EXPECT_EQ(picture->Width(), width++) << c.file;
    }
}

} // namespace
