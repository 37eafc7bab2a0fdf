// The folders of src/ depend one way (see src/CMakeLists.txt). These tests read
// every #include line of src/ and name each one that steps the wrong way.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// VORKELA_SOURCE_DIR comes from the build's definitions, and only src/ below it is scanned.
const fs::path sourceRoot = fs::path(VORKELA_SOURCE_DIR) / "src";

// The tier of each folder: a file may include its own folder and folders of a
// lower tier.
const std::map<std::string, int> tiers = {
    {"platform", 0}, {"core", 1},     {"calc", 2},   {"exchange", 2},  {"checking", 2},
    {"engine", 3},   {"register", 4}, {"sheets", 4}, {"grids", 4},     {"lists", 4},
    {"editors", 4},  {"printing", 4}, {"transfer", 4}, {"errorlist", 4}, {"shell", 5},
    {"app", 6},
};

// One #include line; quoted tells the quote form from the angle-bracket form.
struct Include {
    std::string file; // relative to src/
    std::string target; // as written between the quotes or brackets
    bool quoted = false;
};

std::vector<Include> includesOf(const fs::path& path)
{
    // Group 1 is the opening character and group 2 the name: for #include "core/globals.h" they
    // are the quote and core/globals.h. A line with a comment sign before the # does not match,
    // but every other include line does, whatever preprocessor condition surrounds it.
    static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    std::ifstream in(path);
    std::string text;
    std::smatch m;
    while (std::getline(in, text)) {
        if (std::regex_search(text, m, line))
            found.push_back({fs::relative(path, sourceRoot).generic_string(), m[2].str(), m[1].str() == "\""});
    }
    return found;
}

std::vector<Include> allIncludes()
{
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        const auto ext = entry.path().extension();
        // Only .h and .cpp files are read.
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
            auto more = includesOf(entry.path());
            found.insert(found.end(), more.begin(), more.end());
        }
    }
    return found;
}

// The text before the first /: core/globals.h gives core, and a name with no / comes back whole.
std::string folderOf(const std::string& path) { return path.substr(0, path.find('/')); }

// A step the direction forbids, or an empty string when the include is allowed.
std::string layerViolation(const Include& inc)
{
    // Only quoted includes that name a folder are judged; angle-bracket includes and bare names
    // pass.
    if (!inc.quoted || inc.target.find('/') == std::string::npos)
        return {};
    const auto from = tiers.find(folderOf(inc.file));
    const auto to = tiers.find(folderOf(inc.target));
    // A source file outside the tier table is reported itself, whatever it includes.
    if (from == tiers.end())
        return inc.file + ": lies in a folder of no tier";
    // A target folder with no tier passes, as do the file's own folder and any lower tier; equal
    // tiers in different folders fail, so sheets (4) may include engine (3) but not register (4).
    if (to == tiers.end() || from->first == to->first || to->second < from->second)
        return {};
    return inc.file + " includes \"" + inc.target + "\"";
}

// The files that each CMakeLists.txt of src/ adds to the logic library.
std::set<std::string> logicFiles()
{
    // Captures the text up to the first ) after PRIVATE; its names are split at whitespace and
    // prefixed with the folder.
    static const std::regex block(R"(target_sources\(vorkela_logic PRIVATE([^)]*)\))");
    std::set<std::string> files;
    for (const auto& dir : fs::directory_iterator(sourceRoot)) {
        const auto lists = dir.path() / "CMakeLists.txt";
        // Only the CMakeLists.txt of folders directly below src/ are read.
        if (!dir.is_directory() || !fs::exists(lists))
            continue;
        std::ifstream in(lists);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), block), end; it != end; ++it) {
            std::istringstream names((*it)[1].str());
            std::string name;
            while (names >> name)
                files.insert(dir.path().filename().string() + "/" + name);
        }
    }
    return files;
}

bool isQtCoreHeader(const std::string& name)
{
    // A name is a QtCore header when a file of that name exists in the QtCore include folder:
    // QString does, QWidget does not.
    return fs::exists(fs::path(VORKELA_QTCORE_INCLUDE_DIR) / name);
}

// A widget or window header in a file of the logic library, or empty.
std::string logicViolation(const Include& inc, const std::set<std::string>& logic)
{
    // Only files of the logic library are judged.
    if (!logic.count(inc.file))
        return {};
    // A quoted include with a folder must itself be a logic file, and any other counts as a window
    // file.
    if (inc.quoted && inc.target.find('/') != std::string::npos && !logic.count(inc.target))
        return inc.file + " (logic) includes window file \"" + inc.target + "\"";
    // An angle-bracket header starting with Q and not found in QtCore counts as a widget header.
    if (!inc.quoted && inc.target.size() > 1 && inc.target[0] == 'Q' && !isQtCoreHeader(inc.target))
        return inc.file + " (logic) includes <" + inc.target + ">";
    return {};
}

TEST(Layers, EveryIncludeStepsDownOrStaysInItsFolder)
{
    std::vector<std::string> wrong;
    for (const auto& inc : allIncludes())
        if (auto why = layerViolation(inc); !why.empty())
            wrong.push_back(why);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST(Layers, LogicLibraryIncludesNoWindowHeader)
{
    const auto logic = logicFiles();
    // An empty set would let the next test pass with nothing checked, so the scan must find some
    // files.
    ASSERT_FALSE(logic.empty());
    std::vector<std::string> wrong;
    for (const auto& inc : allIncludes())
        if (auto why = logicViolation(inc, logic); !why.empty())
            wrong.push_back(why);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST(Layers, TheRulesCatchWrongSteps)
{
    // A two-file logic set is enough to exercise both rules.
    const std::set<std::string> logic = {"core/globals.h", "platform/database.h"};
    EXPECT_FALSE(layerViolation({"platform/database.cpp", "core/globals.h", true}).empty());
    EXPECT_FALSE(layerViolation({"sheets/sheet_window.cpp", "register/f_lajstrom.h", true}).empty());
    EXPECT_FALSE(layerViolation({"core/globals.cpp", "engine/child_window.h", true}).empty());
    EXPECT_TRUE(layerViolation({"sheets/sheet_window.cpp", "engine/choice_box.h", true}).empty());
    EXPECT_TRUE(layerViolation({"app/program.cpp", "shell/main_window.h", true}).empty());
    EXPECT_FALSE(logicViolation({"core/globals.h", "QWidget", false}, logic).empty());
    EXPECT_FALSE(logicViolation({"core/globals.h", "engine/child_window.h", true}, logic).empty());
    EXPECT_TRUE(logicViolation({"core/globals.h", "QString", false}, logic).empty());
    EXPECT_TRUE(logicViolation({"core/globals.h", "platform/database.h", true}, logic).empty());
}

} // namespace
