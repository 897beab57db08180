/*
 * Offers sprites, sprite frames, batch nodes, the frame cache and text labels to scripts. Constant
 * tables pair a script name with a native thunk and an argument count, and registerSpriteClasses
 * hands them to one ClassBinder per class, which defines the class on the given namespace object.
 * Where a native function is called with differing argument lists, a small wrapper fixes one list,
 * so that a thunk template can name exactly one function.
 */
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/RefCountingMethods.h"
#include "engine/script/bindings/EngineClassGroups.h"

namespace engine::script {

namespace {

// The three wrappers differ only in their parameters. Each needs its own name, because the ByCount
// entries in kSpriteStatics take the address of a single function.
Sprite* createEmptySprite() { return Sprite::create(); }
Sprite* createSprite(const std::string& file) { return Sprite::create(file); }
Sprite* createSpriteWithRect(const std::string& file, const Rect& rect) { return Sprite::create(file, rect); }
// The object comes first as an ordinary parameter, which is why the table binds this with methodOf
// and the real member functions with method.
void setTextureRect(Sprite* self, const Rect& rect) { self->setTextureRect(rect); }

// The number closing an entry is the smallest argument count the call is meant for: 0 for the
// getters, 1 for the setters.
const FunctionEntry kSpriteMethods[] = {
    {"isFlipX", method<&Sprite::isFlipX>, 0},
    {"isFlipY", method<&Sprite::isFlipY>, 0},
    {"setFlipX", method<&Sprite::setFlipX>, 1},
    {"setFlipY", method<&Sprite::setFlipY>, 1},
    {"getTextureRect", method<&Sprite::getTextureRect>, 0},
    {"setTextureRect", methodOf<&setTextureRect>, 1},
    {"setDisplayFrame", method<&Sprite::setDisplayFrame>, 1},
    {"isFrameDisplayed", method<&Sprite::isFrameDisplayed>, 1},
    {"displayFrame", method<&Sprite::displayFrame>, 0},
    {"getBatchNode", method<&Sprite::getBatchNode>, 0},
};
// The script's argument count picks the wrapper: a call with a file and a rectangle has two, so it
// reaches createSpriteWithRect. The entry's own number stays 0 because the empty form is allowed.
const FunctionEntry kSpriteStatics[] = {
    {"create",
     overloadByCount<ByCount<0, staticFunction<&createEmptySprite>>, ByCount<1, staticFunction<&createSprite>>,
                     ByCount<2, staticFunction<&createSpriteWithRect>>>,
     0},
    {"createWithSpriteFrameName", staticFunction<&Sprite::createWithSpriteFrameName>, 1},
    {"createWithSpriteFrame", staticFunction<&Sprite::createWithSpriteFrame>, 1},
};

const FunctionEntry kSpriteFrameMethods[] = {
    {"getRect", method<&SpriteFrame::getRect>, 0},
    {"isRotated", method<&SpriteFrame::isRotated>, 0},
    {"getOffset", method<&SpriteFrame::getOffset>, 0},
    {"getOriginalSize", method<&SpriteFrame::getOriginalSize>, 0},
};
// Both arguments are required, so the entry below says 2 and needs no overloads.
SpriteFrame* createSpriteFrame(const std::string& file, const Rect& rect) { return SpriteFrame::create(file, rect); }
const FunctionEntry kSpriteFrameStatics[] = {{"create", staticFunction<&createSpriteFrame>, 2}};

SpriteBatchNode* createBatch(const std::string& file, unsigned capacity) { return SpriteBatchNode::create(file, capacity); }
// The capacity is optional for scripts: the thunk carries kDefaultCapacity for the last parameter,
// so the count is 1 although createBatch takes two. A new parameter after the capacity would need
// its own default here.
const FunctionEntry kSpriteBatchNodeStatics[] = {
    {"create", staticFunction<&createBatch, SpriteBatchNode::kDefaultCapacity>, 1},
};

// The sprite-frame cache is a singleton that the director's purge destroys: its methods work on
// the current instance.
constexpr auto kFrameCache = &SpriteFrameCache::sharedSpriteFrameCache;
// One wrapper per argument count again; this one passes no image name on.
void addFramesFromFile(SpriteFrameCache* self, const std::string& plist) { self->addSpriteFramesWithFile(plist); }
void addFramesFromFileWithImage(SpriteFrameCache* self, const std::string& plist, const std::string& image) {
    self->addSpriteFramesWithFile(plist, image);
}
bool isListLoaded(SpriteFrameCache* self, const std::string& plist) { return self->isListLoaded(plist); }

// getSpriteFrame and spriteFrameByName are two script names for the same native lookup, so a
// change to one entry belongs in the other as well. addSpriteFramesWithFile takes one or two
// arguments, hence its smallest count of 1.
const FunctionEntry kSpriteFrameCacheMethods[] = {
    {"addSpriteFramesWithFile",
     methodOverloadByCount<SpriteFrameCache, ByCount<1, singletonMethodOf<&addFramesFromFile, kFrameCache>>,
                           ByCount<2, singletonMethodOf<&addFramesFromFileWithImage, kFrameCache>>>,
     1},
    {"getSpriteFrame", singletonMethod<&SpriteFrameCache::spriteFrameByName, kFrameCache>, 1},
    {"spriteFrameByName", singletonMethod<&SpriteFrameCache::spriteFrameByName, kFrameCache>, 1},
    {"removeSpriteFrameByName", singletonMethod<&SpriteFrameCache::removeSpriteFrameByName, kFrameCache>, 1},
    {"removeSpriteFramesFromFile", singletonMethod<&SpriteFrameCache::removeSpriteFramesFromFile, kFrameCache>, 1},
    {"removeUnusedSpriteFrames", singletonMethod<&SpriteFrameCache::removeUnusedSpriteFrames, kFrameCache>, 0},
    {"removeSpriteFrames", singletonMethod<&SpriteFrameCache::removeSpriteFrames, kFrameCache>, 0},
    {"isListLoaded", singletonMethodOf<&isListLoaded, kFrameCache>, 1},
};
// Scripts get the cache from the same accessor that the method thunks above are given, so both
// sides agree on the instance.
const FunctionEntry kSpriteFrameCacheStatics[] = {{"getInstance", staticFunction<kFrameCache>, 0}};

LabelTTF* createEmptyLabel() { return LabelTTF::create(); }
LabelTTF* createLabel(const std::string& text, const std::string& font, float size) {
    return LabelTTF::create(text, font, size);
}
// A label with a box needs its horizontal alignment too: there is no form with four arguments.
LabelTTF* createLabelInBox(const std::string& text, const std::string& font, float size, const Size& dimensions,
                           LabelTTF::HorizontalAlignment horizontal) {
    return LabelTTF::create(text, font, size, dimensions, horizontal);
}
LabelTTF* createLabelInBoxAligned(const std::string& text, const std::string& font, float size, const Size& dimensions,
                                  LabelTTF::HorizontalAlignment horizontal, LabelTTF::VerticalAlignment vertical) {
    return LabelTTF::create(text, font, size, dimensions, horizontal, vertical);
}

const FunctionEntry kLabelTTFMethods[] = {
    {"getString", method<&LabelTTF::getString>, 0},
    {"setString", method<&LabelTTF::setString>, 1},
    {"getFontName", method<&LabelTTF::getFontName>, 0},
    {"setFontName", method<&LabelTTF::setFontName>, 1},
    {"getFontSize", method<&LabelTTF::getFontSize>, 0},
    {"setFontSize", method<&LabelTTF::setFontSize>, 1},
    {"getDimensions", method<&LabelTTF::getDimensions>, 0},
    {"setDimensions", method<&LabelTTF::setDimensions>, 1},
    {"getHorizontalAlignment", method<&LabelTTF::getHorizontalAlignment>, 0},
    {"setHorizontalAlignment", method<&LabelTTF::setHorizontalAlignment>, 1},
    {"getVerticalAlignment", method<&LabelTTF::getVerticalAlignment>, 0},
    {"setVerticalAlignment", method<&LabelTTF::setVerticalAlignment>, 1},
};
// Only 0, 3, 5 and 6 arguments have a wrapper. Text, font and size make three and reach
// createLabel; adding dimensions and a horizontal alignment makes five and reaches
// createLabelInBox.
const FunctionEntry kLabelTTFStatics[] = {
    {"create",
     overloadByCount<ByCount<0, staticFunction<&createEmptyLabel>>, ByCount<3, staticFunction<&createLabel>>,
                     ByCount<5, staticFunction<&createLabelInBox>>, ByCount<6, staticFunction<&createLabelInBoxAligned>>>,
     0},
};

} // namespace

// The chain stops at the first class that fails and returns false; classes defined before it are
// not undone here. Sprite must come before LabelTTF, which names it as its parent. SpriteFrame has
// no parent here, so it is given the reference-counting methods directly. Only Sprite and LabelTTF
// are given a constructor; the other classes offer create or getInstance.
bool registerSpriteClasses(JSContext* cx, JS::HandleObject ns) {
    return ClassBinder<Sprite>("Sprite")
               .parent<Node>()
               .constructor(constructorWithInit<Sprite>)
               .methods(kSpriteMethods)
               .statics(kSpriteStatics)
               .define(cx, ns) &&
           ClassBinder<SpriteFrame>("SpriteFrame")
               .methods(kRefCountingMethods)
               .methods(kSpriteFrameMethods)
               .statics(kSpriteFrameStatics)
               .define(cx, ns) &&
           ClassBinder<SpriteBatchNode>("SpriteBatchNode").parent<Node>().statics(kSpriteBatchNodeStatics).define(cx, ns) &&
           ClassBinder<SpriteFrameCache>("SpriteFrameCache")
               .methods(kSpriteFrameCacheMethods)
               .statics(kSpriteFrameCacheStatics)
               .define(cx, ns) &&
           ClassBinder<LabelTTF>("LabelTTF")
               .parent<Sprite>()
               .constructor(constructorWithInit<LabelTTF>)
               .methods(kLabelTTFMethods)
               .statics(kLabelTTFStatics)
               .define(cx, ns);
}

} // namespace engine::script
