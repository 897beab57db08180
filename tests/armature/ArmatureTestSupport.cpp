/*
 * Builds the hero fixture in memory and runs the engine around each armature test. One table of
 * coloured rectangles feeds both the atlas pixels and the sprite-frame list, while the armature
 * XML repeats some of those rectangles as text, so both places must change together. Files go into
 * a package source, which is packed before the data manager loads them by name. The drawing
 * fixture adds a view, a scene and a registered layer, then reads back pixels and draw calls after
 * frames have run. Teardown takes the shared objects apart in a set order.
 */
#include "ArmatureTestSupport.h"

#include "armature/manager/ArmatureDataManager.h"
#include "armature/display/BatchNodeManager.h"
#include "armature/nodes/Armature.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/QuadBatcher.h"
#include "engine/script_support/ScriptEngineManager.h"

#include <filesystem>

namespace armature_test {

const char* const kHeroImage = "hero/hero.png";
const char* const kHeroList = "hero/hero.plist";
const char* const kHeroData = "hero/hero.xml";

namespace {

// Rectangles are in texels from the top left of the atlas, and the colour is not multiplied by
// `a`.
struct SubTexture {
    const char* name;
    int x, y, width, height;
    uint8_t r, g, b, a;
};
// `veil` and `cutout` have no SubTexture entry in the armature XML; they can be reached only as
// sprite frames.
const SubTexture kSubTextures[] = {
    {"body", 0, 0, 16, 16, 255, 0, 0, 255},    {"arm", 16, 0, 16, 8, 0, 255, 0, 255},
    {"arm_up", 32, 0, 16, 8, 0, 0, 255, 255},  {"sword", 0, 16, 8, 16, 255, 255, 0, 255},
    {"veil", 16, 16, 16, 16, 255, 0, 255, 191}, {"cutout", 32, 16, 16, 16, 0, 255, 255, 255},
};

} // namespace

// Texels outside the table's rectangles keep the zero fill and stay transparent: `arm` ends at row
// 7, so texel (20, 10) is 0, 0, 0, 0.
std::vector<uint8_t> heroAtlasPixels() {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(kAtlasWidth * kAtlasHeight * 4), 0);
    for (const SubTexture& t : kSubTextures) {
        for (int y = t.y; y < t.y + t.height; ++y) {
            for (int x = t.x; x < t.x + t.width; ++x) {
                uint8_t* p = &rgba[static_cast<std::size_t>((y * kAtlasWidth + x) * 4)];
                // Only the alpha drops here. `cutout` spans columns 32 to 47, so 32 to 39 hold
                // cyan with alpha 0 and 40 to 47 are opaque.
                const bool cutAway = std::string(t.name) == "cutout" && x < t.x + t.width / 2;
                p[0] = t.r, p[1] = t.g, p[2] = t.b, p[3] = cutAway ? 0 : t.a;
            }
        }
    }
    return rgba;
}

// Each table row becomes one frame named with ".png" added: `sword` gives the key "sword.png" and
// the rectangle "{{0,16},{8,16}}". Sprites are created by that key, not by the bare name used in
// the XML.
std::string heroFrameList() {
    std::string frames;
    for (const SubTexture& t : kSubTextures) {
        const std::string rect = "{{" + std::to_string(t.x) + "," + std::to_string(t.y) + "},{" +
                                 std::to_string(t.width) + "," + std::to_string(t.height) + "}}";
        const std::string size = "{" + std::to_string(t.width) + "," + std::to_string(t.height) + "}";
        frames += std::string("<key>") + t.name + ".png</key><dict><key>frame</key><string>" + rect +
                  "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                  "<key>sourceSize</key><string>" + size + "</string></dict>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n" +
           frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>hero.png</string></dict></dict></plist>\n";
}

// Bone positions are in the armature's space, not relative to the parent: `arm` at x 30 on `body`
// at x 10 sits 20 from it. The key-frame lengths of a bone add up to its movement's `dr`, as in
// "walk", where 5 + 5 makes 10.
std::string heroDataFile() {
    // y grows downwards and angles are degrees in the file; the reader turns both round.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<skeleton name="hero" frameRate="60" version="2.0">
<armatures>
  <armature name="hero">
    <b name="arm" parent="body" x="30" y="-10" z="2"><d name="arm"/><d name="arm_up"/></b>
    <b name="body" x="10" y="0" z="1"><d name="body"/></b>
  </armature>
  <armature name="sword">
    <b name="blade" z="0"><d name="sword"/></b>
  </armature>
  <armature name="horse">
    <b name="saddle" z="0"><d name="sword"/></b>
  </armature>
  <armature name="rider">
    <b name="rider" z="0"><d name="horse" isArmature="1"/><d name="body"/></b>
  </armature>
  <armature name="tower">
    <b name="b0" z="5"><d name="body"/></b>
    <b name="b1" parent="b0" z="7"><d name="body"/></b>
    <b name="b2" parent="b1" z="3"><d name="body"/></b>
    <b name="b3" parent="b2" z="3"><d name="body"/></b>
  </armature>
</armatures>
<animations>
  <animation name="hero">
    <mov name="walk" dr="10" to="2" drTW="10" lp="1" twE="NaN">
      <b name="body"><f x="10" y="0" dr="5" dI="0" twE="NaN"/><f x="20" y="0" dr="5" dI="0" twE="NaN"/></b>
      <b name="arm"><f x="40" y="-10" dr="5" dI="0"/><f x="50" y="-10" dr="5" dI="1"/></b>
    </mov>
    <mov name="wave" dr="6" to="0" drTW="6" lp="0">
      <b name="body"><f x="10" y="0" dr="3" dI="0"/><f x="10" y="0" dr="3" dI="0"/></b>
      <b name="arm"><f x="40" y="-10" dr="3" dI="1"/><f x="40" y="-10" dr="3" dI="1"/></b>
    </mov>
  </animation>
  <animation name="sword">
    <mov name="spin" dr="4" to="0" drTW="4" lp="1">
      <b name="blade"><f dr="2" dI="0"/><f dr="2" dI="0"/></b>
    </mov>
  </animation>
  <animation name="horse">
    <mov name="trot" dr="4" to="0" drTW="4" lp="1"><b name="saddle"><f dr="4" dI="0"/></b></mov>
    <mov name="gallop" dr="4" to="0" drTW="4" lp="1"><b name="saddle"><f dr="4" dI="0"/></b></mov>
  </animation>
  <animation name="rider">
    <mov name="ride" dr="4" to="0" drTW="4" lp="1"><b name="rider"><f dr="4" dI="0" mov="gallop"/></b></mov>
  </animation>
</animations>
<TextureAtlas name="hero" width="64" height="32">
  <SubTexture name="body" x="0" y="0" width="16" height="16" pX="8" pY="8">
    <con><con_vt x="-8" y="-8"/><con_vt x="8" y="-8"/><con_vt x="8" y="8"/><con_vt x="-8" y="8"/></con>
  </SubTexture>
  <SubTexture name="arm" x="16" y="0" width="16" height="8" pX="0" pY="4"/>
  <SubTexture name="arm_up" x="32" y="0" width="16" height="8" pX="0" pY="4"/>
  <SubTexture name="sword" x="0" y="16" width="8" height="16" pX="4" pY="16"/>
</TextureAtlas>
</skeleton>
)";
}

// The log sink holds `this`, so it must be taken out again before the fixture object is destroyed;
// TearDown does that.
void ArmatureTest::SetUp() {
    engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    engine::Director* director = engine::Director::getInstance();
    director->setVirtualClock(true);
    // The same rate as the data file's frameRate of 60, so one director frame spans one animation
    // frame.
    director->setAnimationInterval(1.0 / 60);
}

void ArmatureTest::TearDown() {
    // The armatures and batches go while the director and its caches still exist.
    Kelvra::KvArmature::Armature::shutdown();
    engine::ScriptEngineManager::purgeSharedManager();
    engine::Director::purgeDirector();
    // Releases what is still in the autorelease pool before the file utilities go.
    endFrame();
    Kelvra::KvArmature::Armature::shutdown(); // no scene runs now: the registry itself goes
    engine::Director::purgeDirector();        // the director that the shutdown asked about
    engine::FileUtils::purgeFileUtils();
    // Comes last so that lines logged during the teardown still reach `m_log`, which is alive
    // until the fixture is destroyed.
    engine::setLogSink(nullptr);
}

// Must run before packPackage. A failed assertion here marks the test as failed but leaves only
// this method, not its caller.
void ArmatureTest::addHeroFiles() {
    addFile(kHeroData, heroDataFile());
    addFile(kHeroList, heroFrameList());
    const std::vector<uint8_t> atlas = heroAtlasPixels();
    const std::string image = m_package.source().at(kHeroImage);
    // The image is written straight to its path in the source tree, so its folder has to exist;
    // the call does nothing if it is already there.
    std::filesystem::create_directories(std::filesystem::path(image).parent_path());
    ASSERT_TRUE(engine::Image::saveRGBAToPNG(image, atlas.data(), kAtlasWidth, kAtlasHeight, true));
}

// If packing fails, the method returns before the package root changes, and the packer's message
// is shown with the failure.
void ArmatureTest::packPackage() {
    std::string error;
    ASSERT_TRUE(m_package.pack(error)) << error;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setPackageRoot(m_package.root());
    files->setSearchPaths({""});
}

// Searches everything collected since SetUp or the last clearLog, so a line from an earlier step
// of the test counts as well.
bool ArmatureTest::logged(const std::string& text) const {
    for (const std::string& line : m_log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void ArmatureTest::endFrame() { engine::PoolManager::instance().currentPool().clear(); }

// The base set-up comes first, so the director already has its virtual clock and interval when the
// view and scene are attached. There is no matching TearDown: the base one ends the director, and
// the shared view is reused by the next test.
void ArmatureGLTest::SetUp() {
    ArmatureTest::SetUp();
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    // Frame and design size are equal, so one design point is one pixel; pixelAt relies on this
    // and does no scaling.
    view->setFrameSize(320, 240);
    view->setDesignResolutionSize(320, 240, engine::kResolutionNoBorder);
    engine::Director::getInstance()->setOpenGLView(view);
    scene = engine::Scene::create();
    layer = engine::Layer::create();
    scene->addChild(layer);
    engine::Director::getInstance()->runWithScene(scene);
    runFrames(1);
    ASSERT_TRUE(Kelvra::KvArmature::BatchNodeManager::sharedBatchNodeManager()->initWithLayer(layer, "main"));
}

// The order matters: the data manager reads by package path, so the files must be written and
// packed first.
void ArmatureGLTest::loadHero() {
    addHeroFiles();
    packPackage();
    Kelvra::KvArmature::ArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kHeroImage, kHeroList,
                                                                                             kHeroData);
}

void ArmatureGLTest::runFrames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
}

// Reads the whole screen back for one pixel. Without a usable pixel every channel is -1, which
// equals no real colour because those channels run from 0 to 255.
Pixel ArmatureGLTest::pixelAt(float x, float y) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    engine::GLView* view = engine::GLView::sharedOpenGLView();
    // Design y grows upwards but rows count from the top. In the 240 high view y 100 is row 140, y
    // 240 is row 0, and y 0 gives row 240, which is out of range.
    const int px = static_cast<int>(x), py = static_cast<int>(view->getFrameSize().height - y);
    if (!view->readScreenPixels(rgba, width, height) || px < 0 || py < 0 || px >= width || py >= height)
        return Pixel{-1, -1, -1, -1};
    const uint8_t* p = &rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)) * 4];
    return Pixel{p[0], p[1], p[2], p[3]};
}

// The count comes from the shared batcher, so it covers the whole scene and not just the node
// under test.
unsigned ArmatureGLTest::drawCalls() { return engine::QuadBatcher::shared()->drawCallsLastFrame(); }

} // namespace armature_test
