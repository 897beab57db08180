// runScript reads scripts from a package made by the packer: the crypt read with flags 3, the
// search paths, compilation, execution and the error reporter.
#include "EngineScriptFixture.h"

#include "PackedPackage.h"

namespace {

// Most tests pack a small source tree, run one of its files and then read the globals it set.
class RunScriptTest : public EngineScriptFixture {
protected:
    // Writes `files` (path, content) into a source tree and packs it into the package folder.
    void pack(std::initializer_list<std::pair<const char*, std::string>> files) {
        for (const auto& file : files) package.add(file.first, file.second);
        std::string error;
        ASSERT_TRUE(package.pack(error)) << error;
    }
    bool run(const char* path) { return host->runScript(path); }

    vorlap_test::PackedPackage package;
};

TEST_F(RunScriptTest, RunsAPackedScriptFoundThroughTheSearchPaths) {
    pack({{"js_c/boot-jsb.plist", "var booted = 'from the root';\n"}});
    EXPECT_TRUE(run("js_c/boot-jsb.plist"));
    EXPECT_EQ(eval("booted"), "from the root");
    // The key is the path passed to runScript, not the full path at which the file was found.
    EXPECT_NE(host->getCompiledScript("js_c/boot-jsb.plist"), nullptr) << "recorded under the caller's path";
}

// The same relative path exists in both places, and res_en wins because it comes first in the
// search paths.
TEST_F(RunScriptTest, ResEnShadowsTheRoot) {
    pack({{"js_c/boot-jsb.plist", "var booted = 'from the root';"},
          {"res_en/js_c/boot-jsb.plist", "var booted = 'from res_en';"}});
    EXPECT_TRUE(run("js_c/boot-jsb.plist"));
    EXPECT_EQ(eval("booted"), "from res_en");
}

TEST_F(RunScriptTest, APathStartingWithASlashIsReadAsItIs) {
    pack({{"js_c/other.js", "var other = 42;"}, {"res_en/js_c/other.js", "var other = 'shadow';"}});
    // at() returns an absolute path, so the search paths are skipped and the root's 42 is read
    // even though res_en holds a copy.
    EXPECT_TRUE(run(package.at("js_c/other.js").c_str()));
    EXPECT_EQ(eval("other"), "42");
}

TEST_F(RunScriptTest, AMissingFileOrNullPathFailsWithoutALogLine) {
    pack({{"js_c/present.js", "1;"}});
    // Lines already in the log must not count against the check that failing here is silent.
    clearLog();
    EXPECT_FALSE(run("js_c/absent.js"));
    EXPECT_FALSE(run(nullptr));
    EXPECT_TRUE(logLines().empty());
    // A failed load leaves no entry among the compiled scripts.
    EXPECT_EQ(host->compiledScriptCount(), 0u);
}

TEST_F(RunScriptTest, ACompileErrorIsReportedWithFileAndLine) {
    pack({{"js_c/bad.js", "var fine = 1;\nvar = ;\n"}});
    EXPECT_FALSE(run("js_c/bad.js"));
    EXPECT_TRUE(logged("js_c/bad.js:2:SyntaxError"));
    EXPECT_FALSE(logged("(evaluatedOK == JS_FALSE)")) << "only an execution error writes that line";
    // A script that did not compile is not recorded, so no unusable entry can be found under its
    // path.
    EXPECT_EQ(host->getCompiledScript("js_c/bad.js"), nullptr);
}

TEST_F(RunScriptTest, AThrowIsReportedAndTheGameGoesOn) {
    pack({{"js_c/thrower.js", "var before = 'ran';\nthrow new Error('thrown at load');\n"}, {"js_c/next.js", "var next = 'ran';"}});
    EXPECT_FALSE(run("js_c/thrower.js"));
    // The next check indexes the second line from the end, which needs at least two lines.
    ASSERT_GE(logLines().size(), 2u);
    // The fixed line comes first, and the error with its file and line follows as the last entry.
    EXPECT_EQ(logLines()[logLines().size() - 2], "(evaluatedOK == JS_FALSE)");
    EXPECT_NE(logLines().back().find("js_c/thrower.js:2:Error: thrown at load"), std::string::npos) << logLines().back();
    // Statements before the throw keep their effect; nothing is rolled back.
    EXPECT_EQ(eval("before"), "ran");
    EXPECT_TRUE(run("js_c/next.js"));
    EXPECT_EQ(eval("next"), "ran");
}

// second.js counts its own runs: require makes count 1, and executeScript runs the file again and
// makes it 2. A missing file makes require return false, and the calling script carries on.
TEST_F(RunScriptTest, RequireAndExecuteScriptLoadFurtherScripts) {
    pack({{"js_c/boot-jsb.plist",
           "var loaded = require('js_c/second.js');\n"
           "var again = executeScript('js_c/second.js');\n"
           "var missing = require('js_c/missing.js');\n"},
          {"js_c/second.js", "var count = (typeof count === 'number' ? count : 0) + 1;\nfunction greet() { return 'hi'; }\n"}});
    EXPECT_TRUE(run("js_c/boot-jsb.plist"));
    EXPECT_EQ(eval("[loaded, again, missing, count, greet()].join()"), "true,true,false,2,hi");
    // The two entries are the boot script and second.js; the missing file adds none.
    EXPECT_EQ(host->compiledScriptCount(), 2u) << "a path run twice keeps one entry";
    EXPECT_EQ(errorOf("require()"), "wrong number of arguments: 0, was expecting 1");
}

TEST_F(RunScriptTest, APlainFileIsCompiledUpToItsFirstNulAndNeverPastItsSize) {
    // Packing comes first because it sets the package root; the plain files are then written
    // straight into the package.
    pack({{"js_c/unused.js", "1;"}});
    package.addUnpacked("js_c/plain.js", std::string("var plain = 5;\0this( is not script", 35));
    package.addUnpacked("js_c/bare.js", "var bare = 6;");
    // plain.js holds 14 characters of script, a NUL, and then text that would be a syntax error if
    // it were compiled.
    EXPECT_TRUE(run("js_c/plain.js"));
    // bare.js has no NUL at its end, so the size of the file has to stop the read.
    EXPECT_TRUE(run("js_c/bare.js"));
    EXPECT_EQ(eval("plain + bare"), "11");
}

// makeTitle is defined in the required file and called by the boot script, which works because
// both share one global scope.
TEST_F(RunScriptTest, ScriptsBuildTheirSceneFromThePackage) {
    pack({{"js_c/boot-jsb.plist",
           "require('js_c/title.js');\n"
           "var scene = makeTitle();\n"
           "engine.Director.getInstance().runWithScene(scene);\n"
           "engine.log('title scene built');\n"},
          {"js_c/title.js",
           "function makeTitle() {\n"
           "  var scene = engine.Scene.create();\n"
           "  var layer = engine.Layer.create();\n"
           "  layer.onEnter = function () { engine.log('title entered'); };\n"
           "  scene.addChild(layer);\n"
           "  return scene;\n"
           "}\n"}});
    EXPECT_TRUE(run("js_c/boot-jsb.plist"));
    // The layer's onEnter writes its line once the scene starts to run, so a frame has to pass
    // before the log is checked.
    frames(1);
    EXPECT_TRUE(logged("title scene built"));
    EXPECT_TRUE(logged("title entered"));
    EXPECT_NE(director->getRunningScene(), nullptr);
}

} // namespace
