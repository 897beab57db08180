// The script API reference in docs/ is the one the bindings make now: the generator program of
// this build walks every binding the game adds at start-up and compares.
#include "CommandRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>

namespace {

using vorlap_test::CommandRun;
using vorlap_test::runCommand;

CommandRun runGenerator(const std::string& arguments) {
    return runCommand(std::string("'") + VORLAP_API_REFERENCE + "' " + arguments + " 2>&1");
}

TEST(ApiReference, TheCheckedInReferenceIsWhatTheBindingsMakeNow) {
    const CommandRun run = runGenerator(std::string("--check '") + VORLAP_SOURCE_TREE + "/docs/script-api.md'");
    EXPECT_EQ(run.status, 0) << run.output;
}

// Each function's row comes from the binding tables: the parameter and result types of the native
// function a template binds, or the signature a hand-written binding declares beside it.
TEST(ApiReference, EveryFunctionHasItsArgumentsAndResultFromTheBindings) {
    vorlap_test::TempFolder out;
    const CommandRun run = runGenerator("'" + out.at("api.md") + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = out.read("api.md");

    std::smatch summary;
    ASSERT_TRUE(std::regex_search(text, summary, std::regex("(\\d+) classes, (\\d+) functions and methods")));
    const int classes = std::stoi(summary[1]), functions = std::stoi(summary[2]);
    int sections = 0, rows = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("### ", 0) == 0) ++sections;
        if (line.rfind("| `", 0) == 0) ++rows;
    }
    EXPECT_EQ(sections, classes);
    EXPECT_EQ(rows, functions);
    EXPECT_GE(functions, 424) << "every method the game registers";
    EXPECT_EQ(text.find("arguments (not recorded)"), std::string::npos) << "a binding without its arguments";

    const char* expected[] = {
        "| `require` | `(string) -> bool` |",                                            // global function
        "| `setPosition` | `(Point)` or `(number, number)` |",                           // overload by count
        "| `create` (static) | `() -> Sprite` or `(string) -> Sprite` or `(string, Rect) -> Sprite` |",
        "| `addBatchNode` | `(string, BatchNode, [int])` |",                            // trailing default
        "| `getTotalCoin` | `() -> int` |",                                              // vl
        "| `saveUserInfo` (static) | `(GameInfo)` |",                                   // a bound class argument
        "| `create` (static) | `(MenuItem...) -> Menu` |",                               // declared by hand
        "| `keyLeftClicked` | `()` |",                                                   // added by the game host
        "### engine.Wnd\n\n`new` ends the script",
        "### engine.Armature\n\nExtends `engine.Bone`. Constructor: `new engine.Armature()`.",
    };
    for (const char* row : expected) EXPECT_NE(text.find(row), std::string::npos) << row;
}

TEST(ApiReference, ACheckOfAReferenceThatDiffersFailsAndNamesTheLine) {
    vorlap_test::TempFolder out;
    ASSERT_EQ(runGenerator("'" + out.at("api.md") + "'").status, 0);
    std::string text = out.read("api.md");
    const std::string row = "| `getTotalCoin` | `() -> int` |";
    const std::size_t at = text.find(row);
    ASSERT_NE(at, std::string::npos);
    const int line = 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
    text.replace(at, row.size(), "| `getTotalCoin` | `(int) -> int` |");
    out.write("stale.md", text);

    const CommandRun run = runGenerator("--check '" + out.at("stale.md") + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("differs from the bindings from line " + std::to_string(line)), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("--target script_api_reference"), std::string::npos) << run.output;
    EXPECT_EQ(runGenerator("--check '" + out.at("missing.md") + "'").status, 1);
}

} // namespace
