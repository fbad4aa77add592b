#include "game_fixture.h"
#include "platform/jpeg_loader.h"
#include "tools/test_pictures.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using tools::quadrants;

std::vector<unsigned char> fileNamed(const std::string &name)
{
    static const auto files = tools::loaderTestFiles(); // encoded once for all tests
    for (const auto &[fileName, bytes] : files) {
        if (fileName == name) {
            return bytes;
        }
    }
    ADD_FAILURE() << "no test file " << name;
    return {};
}

bool near(std::uint32_t pixel, std::uint32_t expected)
{
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((pixel >> shift) & 0xFF);
        const int b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > 24) {
            return false;
        }
    }
    return true;
}

// Works in another folder for as long as it lives.
struct WorkingDirectory
{
    explicit WorkingDirectory(const fs::path &folder) : previous(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~WorkingDirectory() { fs::current_path(previous); }
    fs::path previous;
};

// The program with the real loader, working in the test's folder.
struct ProgramInFolder
{
    ProgramInFolder(const fs::path &folder, toolkit::PictureLoader &loader)
        : workingDirectory(folder), harness(&loader)
    {
    }

    WorkingDirectory workingDirectory;
    GameHarness harness;
    toolkit::testing::TestScheduler &scheduler = harness.scheduler;
    FakeMessageBox &messageBox = harness.messageBox;
    Program &program = harness.program;
};

class PictureLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("kolovrat-pictures-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string &name, const std::vector<unsigned char> &bytes)
    {
        const std::string path = (folder / name).string();
        EXPECT_TRUE(tools::writeFile(path, bytes));
        return path;
    }
    toolkit::LoadedPicture load(const std::string &path) { return loader.load(path, 441, 369); }

    fs::path folder;
    platform::JpegLoader loader;
};

TEST_F(PictureLoaderTest, DecodesBaselineProgressiveAndGreyscaleClippedToTheImage)
{
    for (const std::string name : {"baseline.jpg", "progressive.jpg"}) {
        const auto loaded = load(write(name, fileNamed(name)));
        ASSERT_TRUE(loaded.picture) << name << ": " << loaded.error;
        EXPECT_EQ(loaded.picture->width, 441);
        EXPECT_EQ(loaded.picture->height, 369);
        EXPECT_TRUE(near(loaded.picture->pixel(10, 10), 0xFFFF0000U)) << name;
        EXPECT_TRUE(near(loaded.picture->pixel(440, 10), 0xFF00FF00U)) << name;
        EXPECT_TRUE(near(loaded.picture->pixel(10, 368), 0xFFFFFFFFU)) << name;
        EXPECT_TRUE(near(loaded.picture->pixel(440, 368), 0xFF0000FFU)) << name;
    }
    const auto grey =
        load(write("grey.jpg", tools::encodeJpeg(100, 80, quadrants(100, 80), {90, false, true})));
    ASSERT_TRUE(grey.picture) << grey.error;
    EXPECT_EQ(grey.picture->width, 100); // a small picture keeps its own size
    EXPECT_EQ(grey.picture->height, 80);
    EXPECT_TRUE(near(grey.picture->pixel(75, 10), 0xFF969696U));
}

TEST_F(PictureLoaderTest, BrokenFilesGiveOneMessageNamingTheFullPath)
{
    for (const std::string name :
         {"truncated.jpg", "text.jpg", "empty.jpg", "huge-baseline.jpg", "huge-progressive.jpg"}) {
        const std::vector<unsigned char> bytes = fileNamed(name);
        const std::string path = write(name, bytes);
        const auto loaded = load(path);
        EXPECT_FALSE(loaded.picture) << name;
        EXPECT_NE(loaded.error.find("\"" + fs::absolute(path).string() + "\""), std::string::npos)
            << loaded.error;
        // Too large for the decoder's memory is said in words, not as libjpeg's "Backing
        // store not supported".
        const std::string reason = name == "huge-progressive.jpg"
                                       ? "obrázek 65500 × 65500 bodů je příliš velký: jeho "
                                         "dekódování by potřebovalo víc než 384 MB paměti"
                                       : "chyba dekodéru JPEG č. ";
        EXPECT_NE(loaded.error.find(reason), std::string::npos) << loaded.error;
    }
}

TEST_F(PictureLoaderTest, AMissingFileGivesTheSystemsReason)
{
    const std::string path = (folder / "missing.jpg").string();
    const auto loaded = load(path);
    EXPECT_FALSE(loaded.picture);
    EXPECT_EQ(loaded.error, "Obrázek \"" + path + "\" nelze načíst: " + std::strerror(ENOENT));
}

// Whatever sits under a picture's name, the load returns at once with the system's
// reason; a named pipe would otherwise keep the thread in open() until written to.
TEST_F(PictureLoaderTest, WhatIsNoRegularFileOrCannotBeReadGivesTheSystemsReason)
{
    const std::string fifo = (folder / "pipe.jpg").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string directory = (folder / "01.jpg").string();
    fs::create_directory(directory);
    struct Case
    {
        std::string path;
        std::string reason;
    };
    // Reading this file's first bytes fails: nothing is mapped at address 0.
    for (const Case &c :
         {Case{fifo, "není obyčejný soubor"}, Case{directory, std::strerror(EISDIR)},
          Case{"/proc/self/mem", std::strerror(EIO)}}) {
        const auto loaded = load(c.path);
        EXPECT_FALSE(loaded.picture) << c.path;
        EXPECT_EQ(loaded.error, "Obrázek \"" + c.path + "\" nelze načíst: " + c.reason);
    }
}

// With the working directory deleted the system knows no full path; the shell's $PWD
// still names it.
TEST_F(PictureLoaderTest, AMessageNamesTheFullPathAfterTheWorkingDirectoryIsDeleted)
{
    const fs::path gone = folder / "gone";
    fs::create_directories(gone);
    const char *previousPwd = std::getenv("PWD");
    const std::string keptPwd = previousPwd != nullptr ? previousPwd : "";
    std::string error;
    {
        WorkingDirectory inside(gone);
        setenv("PWD", gone.c_str(), 1);
        fs::remove(gone);
        error = load("pozadi/01.jpg").error;
    }
    setenv("PWD", keptPwd.c_str(), 1);
    EXPECT_EQ(error, "Obrázek \"" + (gone / "pozadi/01.jpg").string() +
                         "\" nelze načíst: " + std::strerror(ENOENT));
}

// In a locale whose encoding is not UTF-8, the system's reason and a file name in that
// encoding arrive converted; where the locale cannot say, a byte that is not UTF-8
// shows as U+FFFD.
TEST_F(PictureLoaderTest, MessagesAreUtf8InALatin2Locale)
{
    const fs::path locales = folder / "locales";
    fs::create_directories(locales);
    const std::string make = "localedef -i cs_CZ -f ISO-8859-2 " +
                             (locales / "cs_CZ.ISO-8859-2").string() + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) {
        GTEST_SKIP() << "localedef could not make cs_CZ.ISO-8859-2 (packages locales, libc-l10n)";
    }
    setenv("LOCPATH", locales.c_str(), 1);
    ASSERT_NE(setlocale(LC_ALL, "cs_CZ.ISO-8859-2"), nullptr);
    const std::string name = "lat2_\xBElu\xBB.jpg"; // "žluť" in Latin-2, not UTF-8
    const auto loaded = load((folder / name).string());
    setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    const auto inTheCLocale = load((folder / name).string());

    EXPECT_EQ(loaded.error, "Obrázek \"" + folder.string() +
                                "/lat2_žluť.jpg\" nelze načíst: Adresář nebo soubor neexistuje");
    EXPECT_EQ(inTheCLocale.error,
              "Obrázek \"" + folder.string() +
                  "/lat2_\uFFFDlu\uFFFD.jpg\" nelze načíst: " + std::strerror(ENOENT));
}

// Where the decoder itself says the data is bad, the picture is refused; warnings that
// leave the picture whole do not keep it from being shown.
TEST_F(PictureLoaderTest, CorruptDataIsRefusedAndHarmlessOddsAreShown)
{
    const auto baseline = tools::encodeJpeg(200, 160, quadrants(200, 160));
    const auto progressive = tools::encodeJpeg(200, 160, quadrants(200, 160), {90, true, false});
    auto markerAt = [](const std::vector<unsigned char> &jpeg, unsigned char marker, int nth) {
        for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
            if (jpeg[i] == 0xFF && jpeg[i + 1] == marker && nth-- == 0) {
                return static_cast<std::ptrdiff_t>(i);
            }
        }
        return std::ptrdiff_t{-1};
    };
    auto inserted = [](std::vector<unsigned char> jpeg, std::ptrdiff_t at, std::size_t count) {
        jpeg.insert(jpeg.begin() + at, count, 0x5A);
        return jpeg;
    };
    // Runs of ones longer than any Huffman code, in the middle of the image data.
    std::vector<unsigned char> badCodes = baseline;
    const std::size_t middle =
        static_cast<std::size_t>(markerAt(baseline, 0xDA, 0)) +
        (baseline.size() - static_cast<std::size_t>(markerAt(baseline, 0xDA, 0))) / 2;
    std::fill_n(badCodes.begin() + static_cast<std::ptrdiff_t>(middle), 40, 0xFE);
    const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(baseline.size()) - 2;
    // The shipped pictures' size: damage in the rows below the board, which are never
    // shown, still means a broken file.
    std::vector<unsigned char> badBelowTheBoard = tools::encodeJpeg(480, 400, quadrants(480, 400));
    std::fill_n(badBelowTheBoard.end() - 60, 40, 0xFE);

    struct Case
    {
        std::string name;
        std::vector<unsigned char> bytes;
        bool shown;
    };
    for (const Case &c : {Case{"bad-codes.jpg", badCodes, false},
                          Case{"bad-codes-below-the-board.jpg", badBelowTheBoard, false},
                          Case{"junk-between-scans.jpg",
                               inserted(progressive, markerAt(progressive, 0xDA, 1), 10), false},
                          Case{"padding-before-end.jpg", inserted(baseline, end, 10), true},
                          Case{"junk-after-end.jpg", inserted(baseline, end + 2, 100), true}}) {
        const auto loaded = load(write(c.name, c.bytes));
        EXPECT_EQ(loaded.picture != nullptr, c.shown) << c.name << ": " << loaded.error;
        if (!c.shown) {
            EXPECT_NE(loaded.error.find("chyba dekodéru JPEG č. "), std::string::npos)
                << loaded.error;
        }
    }
}

// The last scan of a progressive picture, repeated until the file has thousands.
std::vector<unsigned char> withRepeatedLastScan(std::vector<unsigned char> jpeg, int copies)
{
    std::size_t lastScan = 0;
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
            lastScan = i;
        }
    }
    const std::size_t end = jpeg.size() - 2; // the end-of-image marker
    const std::vector<unsigned char> scan(jpeg.begin() + static_cast<std::ptrdiff_t>(lastScan),
                                          jpeg.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<unsigned char> result(jpeg.begin(),
                                      jpeg.begin() + static_cast<std::ptrdiff_t>(end));
    for (int i = 0; i < copies; ++i) {
        result.insert(result.end(), scan.begin(), scan.end());
    }
    result.insert(result.end(), {0xFF, 0xD9});
    return result;
}

TEST_F(PictureLoaderTest, AProgressivePictureWithEndlessScansIsRefusedEarly)
{
    // Each repeat is also a bogus progression, but the decoder reads on after that
    // warning: only the limit stops it before the end of the file.
    const auto progressive = tools::encodeJpeg(64, 64, quadrants(64, 64), {90, true, false});
    const auto bomb = load(write("bomb.jpg", withRepeatedLastScan(progressive, 10'000)));
    EXPECT_FALSE(bomb.picture);
    EXPECT_NE(bomb.error.find("více než 100 průchodů"), std::string::npos) << bomb.error;
}

TEST_F(PictureLoaderTest, ACameraSizedProgressivePhotoIsShown)
{
    // 24 megapixels, held whole as coefficients while decoding.
    const int width = 6000;
    const int height = 4000;
    const auto loaded =
        load(write("photo.jpg",
                   tools::encodeJpeg(width, height, quadrants(width, height), {80, true, false})));
    ASSERT_TRUE(loaded.picture) << loaded.error;
    EXPECT_EQ(loaded.picture->width, 441);
    EXPECT_TRUE(near(loaded.picture->pixel(10, 10), 0xFFFF0000U));
}

// The settings poller with the real loader, reading pozadi/ under the working directory.
TEST_F(PictureLoaderTest, ThePollerShowsThePicturesOfTheWorkingDirectory)
{
    fs::create_directories(folder / "pozadi");
    write("pozadi/none.jpg", tools::encodeJpeg(441, 369, quadrants(441, 369)));
    ProgramInFolder run(folder, loader);
    run.scheduler.runFor(toolkit::Milliseconds(1));
    const auto shown = run.program.Form1.pieces.image().picture();
    run.program.Form1.RadioButton6.click();
    run.scheduler.runFor(toolkit::Milliseconds(10));
    const auto &messageBox = run.messageBox;
    Program &program = run.program;

    ASSERT_TRUE(shown);
    EXPECT_TRUE(near(shown->pixel(0, 0), 0xFFFF0000U));
    ASSERT_EQ(messageBox.shown.size(), 1U);
    EXPECT_EQ(messageBox.shown[0].first, "Obrázek \"" + (folder / "pozadi/01.jpg").string() +
                                             "\" nelze načíst: " + std::strerror(ENOENT));
    EXPECT_EQ(program.Form1.pieces.image().picture(), shown);
}

// The installed game, started from any directory; a pozadi/ of the player's own wins,
// the missing pictures in it too.
TEST_F(PictureLoaderTest, PicturesComeFromTheInstalledFolderUnlessTheWorkingDirectoryHasPozadi)
{
    fs::create_directories(folder / "installed/pozadi");
    fs::create_directories(folder / "anywhere");
    fs::create_directories(folder / "own/pozadi");
    write("installed/pozadi/none.jpg", tools::encodeJpeg(441, 369, quadrants(441, 369)));
    write("installed/pozadi/01.jpg", tools::encodeJpeg(441, 369, quadrants(441, 369)));
    write("own/pozadi/none.jpg", tools::encodeJpeg(50, 40, quadrants(50, 40)));
    platform::JpegLoader installed((folder / "installed").string());
    {
        const WorkingDirectory anywhere(folder / "anywhere");
        const auto loaded = installed.load("pozadi/none.jpg", 441, 369);
        ASSERT_TRUE(loaded.picture) << loaded.error;
        EXPECT_EQ(loaded.picture->width, 441);
    }
    const WorkingDirectory own(folder / "own");
    const auto loaded = installed.load("pozadi/none.jpg", 441, 369);
    ASSERT_TRUE(loaded.picture) << loaded.error;
    EXPECT_EQ(loaded.picture->width, 50);
    EXPECT_EQ(installed.load("pozadi/01.jpg", 441, 369).error,
              "Obrázek \"" + (folder / "own/pozadi/01.jpg").string() +
                  "\" nelze načíst: " + std::strerror(ENOENT));
}

TEST_F(PictureLoaderTest, PicturesVanishingOrReplacedMidRunChangeOnlyWhatIsShownNext)
{
    fs::create_directories(folder / "pozadi");
    write("pozadi/none.jpg", tools::encodeJpeg(50, 40, quadrants(50, 40)));
    write("pozadi/01.jpg", fileNamed("baseline.jpg"));
    write("pozadi/02.jpg", fileNamed("grey.jpg"));
    ProgramInFolder run(folder, loader);
    toolkit::testing::TestScheduler &scheduler = run.scheduler;
    const auto &messageBox = run.messageBox;
    TForm1 &form = run.program.Form1;
    auto choose = [&](toolkit::RadioButton &radio) {
        radio.click();
        scheduler.runFor(toolkit::Milliseconds(5));
        return form.pieces.image().picture();
    };
    ASSERT_TRUE(choose(form.RadioButton5));
    EXPECT_EQ(choose(form.RadioButton6)->width, 441);

    fs::remove("pozadi/01.jpg");
    EXPECT_EQ(choose(form.RadioButton5)->width, 50);
    EXPECT_EQ(choose(form.RadioButton6)->width, 50); // the previous picture stays
    ASSERT_EQ(messageBox.shown.size(), 1U);
    EXPECT_NE(messageBox.shown[0].first.find("01.jpg"), std::string::npos);

    write("pozadi/02.jpg", {'G', 'I', 'F', '8', '9', 'a'}); // replaced by something else
    choose(form.RadioButton7);
    EXPECT_EQ(messageBox.shown.size(), 2U);
    write("pozadi/02.jpg", tools::encodeJpeg(30, 20, quadrants(30, 20))); // and mended
    choose(form.RadioButton5);
    EXPECT_EQ(choose(form.RadioButton7)->width, 30);

    // During a game nothing is read: every file can go.
    form.Button1.click();
    fs::remove_all("pozadi");
    scheduler.runFor(toolkit::Milliseconds(3000));
    EXPECT_EQ(messageBox.shown.size(), 2U);
    EXPECT_EQ(form.pieces.image().picture()->width, 30);
}

} // namespace
