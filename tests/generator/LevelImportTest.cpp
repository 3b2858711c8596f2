// tools/make_levels.py --import, run on a scratch copy of the tools and the shipped worlds: the
// designer's path from the workbench's saved files into the game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "TestFolders.h"
#include "generator/LevelGenerator.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Makes the folders on the way, so a slot path can be written into an empty data folder. The
// stream closes at the end of its statement, so the text is on disk before the import starts as
// another process.
void WriteAll(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Each test imports into its own copy of the scripts and levels, so a run that replaces levels
// leaves the source tree as it was.
class LevelImport : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also skips the test body, so a machine without a working python3 reports
        // a skip instead of a failure.
        if (std::system("python3 -c pass >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
        root = test_support::FreshDataDir("import-root");
        data = test_support::FreshDataDir("import-data");
        const fs::path tools = fs::path(TESSEL_SOURCE_DIR).parent_path() / "tools";
        fs::create_directories(root / "tools");
        // The command line names no project root, so the copied script has to find the copied
        // resources from its own place under root.
        for (const char* name : {"make_levels.py", "format_json.py"})
            fs::copy_file(tools / name, root / "tools" / name);
        fs::create_directories(root / "resources" / "JSON");
        fs::copy(fs::path(TESSEL_RESOURCES_DIR) / "JSON" / "Levels",
                 root / "resources" / "JSON" / "Levels", fs::copy_options::recursive);
    }
    // What the workbench saves for the identifier's level.
    static std::string Saved(int32_t seed, tessel::Mode mode) {
        tessel::LevelGeneratorParams params = tessel::LevelGeneratorParams::Defaults(seed);
        params.SetMode(mode);
        tessel::LevelGeneratorStats stats;
        const auto level = tessel::LevelGenerator().Generate(params, stats);
        EXPECT_TRUE(level);
        // The workbench ends its file with a newline, and the import is compared byte for byte.
        // The check above is not a fatal one because those need a void function, hence the empty
        // string for a missing level.
        return level ? level->ToText() + "\n" : std::string();
    }
    // Returns the script's exit code, or -1 if it did not exit normally, and hands over its error
    // output when asked.
    int Import(std::string* err = nullptr) {
        // Kept beside the data folder and not in it, since everything in that folder is input to
        // the import.
        const fs::path errFile = data.parent_path() / (data.filename().string() + ".err");
        const std::string cmd = "python3 " + (root / "tools" / "make_levels.py").string() +
                                " --gen " + TESSEL_BINARY_DIR + "/tessel-gen --import " +
                                data.string() + " >/dev/null 2>" + errFile.string();
        const int status = std::system(cmd.c_str());
        if (err) *err = ReadAll(errFile);
        fs::remove(errFile);
        // The status from system() is a wait status: on Linux an exit code of 1 arrives as 256 and
        // has to be unpacked.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root;
    fs::path data;
};

// Relative paths that serve three times: below the data folder, below resources, and as keys in
// the record of imported levels.
const char* BASIC_SLOT = "JSON/Levels/Basic/World01/Level03.json";
const char* ROTATION_SLOT = "JSON/Levels/Rotation/World02/Level01.json";

TEST_F(LevelImport, SavedLevelsReachTheirSlotsAndAreRememberedByIdentifier) {
    const std::string basic = Saved(4242, tessel::Mode::BASIC);
    const std::string rotation = Saved(4343, tessel::Mode::ROTATION);
    WriteAll(data / BASIC_SLOT, basic);
    WriteAll(data / ROTATION_SLOT, rotation);
    // The data folder also holds files that are not levels; the import has to succeed with one
    // present.
    WriteAll(data / "profile.json", "{}");
    ASSERT_EQ(Import(), 0);
    EXPECT_EQ(ReadAll(root / "resources" / BASIC_SLOT), basic);
    EXPECT_EQ(ReadAll(root / "resources" / ROTATION_SLOT), rotation);
    const auto imported = nlohmann::json::parse(ReadAll(root / "tools" / "imported_levels.json"));
    EXPECT_EQ(imported[BASIC_SLOT], nlohmann::json::parse(basic)["id"]);
    EXPECT_EQ(imported[ROTATION_SLOT], nlohmann::json::parse(rotation)["id"]);
}

TEST_F(LevelImport, OneBrokenOrEditedFileStopsTheWholeImport) {
    const std::string shipped = ReadAll(root / "resources" / BASIC_SLOT);
    const std::string good = Saved(4242, tessel::Mode::BASIC);
    auto edited = nlohmann::json::parse(Saved(4343, tessel::Mode::BASIC));
    // Still valid JSON with a real identifier, but no longer the level that identifier makes. The
    // remainder keeps the colour within 0 to 11, so 11 becomes 0.
    edited["pieces"][0]["color"] = (edited["pieces"][0]["color"].get<int>() + 1) % 12;
    for (const std::string& bad : {std::string("{broken"), edited.dump()}) {
        SCOPED_TRACE(bad.substr(0, 20));
        // The good file would import without trouble alone. That its slot stays as shipped shows
        // that all files are checked before one is written.
        WriteAll(data / BASIC_SLOT, good);
        WriteAll(data / ROTATION_SLOT, bad);
        EXPECT_EQ(Import(), 1);
        EXPECT_EQ(ReadAll(root / "resources" / BASIC_SLOT), shipped) << "nothing written";
        EXPECT_FALSE(fs::exists(root / "tools" / "imported_levels.json"));
    }
}

// An identifier that is not one (say "--help", which the generator would take as an option) is
// refused by name, never passed on, and nothing is written.
TEST_F(LevelImport, AnIdThatIsNotALevelIdentifierIsRefused) {
    const std::string shipped = ReadAll(root / "resources" / BASIC_SLOT);
    for (const char* id : {"--help", "--count=3", "0200000001975245261125x", "12"}) {
        SCOPED_TRACE(id);
        // Starts from a correct save and changes the identifier alone, so nothing else can be the
        // reason for the refusal.
        auto saved = nlohmann::json::parse(Saved(4242, tessel::Mode::BASIC));
        saved["id"] = id;
        WriteAll(data / BASIC_SLOT, saved.dump());
        std::string err;
        EXPECT_EQ(Import(&err), 1);
        // The refusal has to be a message of the script's own and not an uncaught Python
        // exception.
        EXPECT_EQ(err.find("Traceback"), std::string::npos) << err;
        EXPECT_NE(err.find("is not a level identifier"), std::string::npos) << err;
        EXPECT_EQ(ReadAll(root / "resources" / BASIC_SLOT), shipped);
        EXPECT_FALSE(fs::exists(root / "tools" / "imported_levels.json"));
    }
}

// A write that fails part way (here a slot's folder is a file) replaces no level at all.
TEST_F(LevelImport, AWriteThatFailsPartWayChangesNothing) {
    const std::string shipped = ReadAll(root / "resources" / BASIC_SLOT);
    WriteAll(data / BASIC_SLOT, Saved(4242, tessel::Mode::BASIC));
    WriteAll(data / ROTATION_SLOT, Saved(4343, tessel::Mode::ROTATION));
    const fs::path rotationFolder = (root / "resources" / ROTATION_SLOT).parent_path();
    fs::remove_all(rotationFolder);
    // Both saved levels are valid, so the import passes its checks and fails when it comes to
    // write below this path.
    WriteAll(rotationFolder, "not a folder");
    std::string err;
    EXPECT_EQ(Import(&err), 1);
    EXPECT_EQ(err.find("Traceback"), std::string::npos) << err;
    EXPECT_EQ(ReadAll(root / "resources" / BASIC_SLOT), shipped) << "a level was replaced";
    EXPECT_FALSE(fs::exists(root / "tools" / "imported_levels.json"));
    // Temporary files must be gone as well, not just the levels left alone.
    for (const auto& entry :
         fs::directory_iterator((root / "resources" / BASIC_SLOT).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
