/*
 * Builds an autoreleased node as large as the window, anchored at its middle but positioned
 * without regard to that anchor.
 */
#include "engine/nodes/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
