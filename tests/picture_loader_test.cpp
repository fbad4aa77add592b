#include "game_fixture.h"
#include "toolkit/picture_loader.h"
#include "tools/jpeg_writer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A picture of four coloured quadrants, easy to check after lossy coding.
std::vector<std::uint32_t> quadrants(int width, int height)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            pixels[static_cast<std::size_t>(y * width + x)] =
                right ? (bottom ? 0xFF0000FFU : 0xFF00FF00U) : (bottom ? 0xFFFFFFFFU : 0xFFFF0000U);
        }
    }
    return pixels;
}

// Rewrites the frame header's declared height and width.
void declareSize(std::vector<unsigned char> &jpeg, int width, int height)
{
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<unsigned char>(height >> 8);
            jpeg[i + 6] = static_cast<unsigned char>(height);
            jpeg[i + 7] = static_cast<unsigned char>(width >> 8);
            jpeg[i + 8] = static_cast<unsigned char>(width);
            return;
        }
    }
    FAIL() << "no frame header";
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
    toolkit::JpegLoader loader;
};

TEST_F(PictureLoaderTest, DecodesBaselineProgressiveAndGreyscaleClippedToTheImage)
{
    const auto pixels = quadrants(600, 500);
    const std::vector<std::pair<std::string, tools::JpegOptions>> kinds{
        {"baseline.jpg", {}}, {"progressive.jpg", {90, true, false}}};
    for (const auto &[name, options] : kinds) {
        const auto loaded = load(write(name, tools::encodeJpeg(600, 500, pixels, options)));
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
    auto truncated = tools::encodeJpeg(480, 400, quadrants(480, 400));
    truncated.resize(truncated.size() / 2);
    auto hugeBaseline = tools::encodeJpeg(64, 64, quadrants(64, 64));
    declareSize(hugeBaseline, 65500, 65500);
    auto hugeProgressive = tools::encodeJpeg(64, 64, quadrants(64, 64), {90, true, false});
    declareSize(hugeProgressive, 65500, 65500);
    const std::vector<std::pair<std::string, std::vector<unsigned char>>> files{
        {"truncated.jpg", truncated},
        {"text.jpg", {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}},
        {"empty.jpg", {}},
        {"huge-baseline.jpg", hugeBaseline},
        {"huge-progressive.jpg", hugeProgressive}};
    for (const auto &[name, bytes] : files) {
        const std::string path = write(name, bytes);
        const auto loaded = load(path);
        EXPECT_FALSE(loaded.picture) << name;
        EXPECT_NE(loaded.error.find("\"" + fs::absolute(path).string() + "\""), std::string::npos)
            << loaded.error;
        EXPECT_NE(loaded.error.find("chyba dekodéru JPEG č. "), std::string::npos) << loaded.error;
    }
}

TEST_F(PictureLoaderTest, AMissingFileGivesTheSystemsReason)
{
    const std::string path = (folder / "missing.jpg").string();
    const auto loaded = load(path);
    EXPECT_FALSE(loaded.picture);
    EXPECT_EQ(loaded.error, "Obrázek \"" + path + "\" nelze načíst: " + std::strerror(ENOENT));
}

// The settings poller with the real loader, reading pozadi/ under the working directory.
TEST_F(PictureLoaderTest, ThePollerShowsThePicturesOfTheWorkingDirectory)
{
    fs::create_directories(folder / "pozadi");
    write("pozadi/none.jpg", tools::encodeJpeg(441, 369, quadrants(441, 369)));
    const fs::path previous = fs::current_path();
    fs::current_path(folder);

    toolkit::VirtualClock clock;
    toolkit::Scheduler scheduler(clock);
    RecordingTone tone(clock);
    FakeMessageBox messageBox(scheduler);
    SteppingCounter counter;
    Program program(Services{scheduler, tone, messageBox, counter, loader});
    scheduler.runFor(toolkit::Milliseconds(1));
    const auto shown = program.Form1.pieces.image().picture();
    program.Form1.RadioButton6.click();
    scheduler.runFor(toolkit::Milliseconds(10));
    fs::current_path(previous);

    ASSERT_TRUE(shown);
    EXPECT_TRUE(near(shown->pixel(0, 0), 0xFFFF0000U));
    ASSERT_EQ(messageBox.shown.size(), 1U);
    EXPECT_EQ(messageBox.shown[0].first, "Obrázek \"" + (folder / "pozadi/01.jpg").string() +
                                             "\" nelze načíst: " + std::strerror(ENOENT));
    EXPECT_EQ(program.Form1.pieces.image().picture(), shown);
}

} // namespace
