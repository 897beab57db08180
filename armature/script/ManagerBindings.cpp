// Script classes of the batches and the two managers: BatchNode, BatchNodeManager and
// ArmatureDataManager. getInstance gives the shared managers; `new` makes separate ones.
#include "armature/datas/AnimationData.h"
#include "armature/datas/ArmatureData.h"
#include "armature/datas/ArmatureFileInfo.h"
#include "armature/datas/TextureData.h"
#include "armature/display/BatchNode.h"
#include "armature/display/BatchNodeManager.h"
#include "armature/manager/ArmatureDataManager.h"
#include "armature/script/ArmatureBindingThunks.h"
#include "armature/script/ArmatureClassGroups.h"
#include "engine/base/Dictionary.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/script/ClassBinder.h"
#include "engine/script/RefCountingMethods.h"

#include <memory>
#include <vector>

namespace Kelvra::KvArmature::script {

namespace {

using namespace engine::script;

// ---- BatchNode ----

const FunctionEntry kBatchNodeMethods[] = {
    {"getRenderType", method<&BatchNode::getRenderType>, 0},
    {"setRenderType", method<&BatchNode::setRenderType>, 1},
    {"draw", method<&BatchNode::draw>, 0},
};
// create is bound directly, without a wrapper.
const FunctionEntry kBatchNodeStatics[] = {{"create", staticFunction<&BatchNode::create>, 1}};

// ---- BatchNodeManager ----

// Managers a script made with `new`: they live until the end of the run, as their script objects
// do. The list stays reachable, so none of them counts as leaked.
BatchNodeManager* makeBatchNodeManager() {
    // Created on the first call and never deleted. Because the static is only a pointer, no
    // destructor runs at exit for the list or for the managers in it.
    static auto* managers = new std::vector<std::unique_ptr<BatchNodeManager>>();
    managers->push_back(std::make_unique<BatchNodeManager>());
    // The raw pointer stays valid as the list grows: reallocation moves the unique_ptr elements,
    // not the managers they own.
    return managers->back().get();
}

// There are no reference-counting methods for this class: a manager made by a script is owned by
// the list above, so a script has no reference to retain or release.
const FunctionEntry kBatchNodeManagerMethods[] = {
    {"initWithLayer", method<&BatchNodeManager::initWithLayer>, 2},
    {"selectLayer", method<&BatchNodeManager::selectLayer>, 1},
    {"removeLayer", method<&BatchNodeManager::removeLayer>, 1},
    {"getCurrentLayer", method<&BatchNodeManager::getCurrentLayer>, 0},
    {"getCurrentLayerName", method<&BatchNodeManager::getCurrentLayerName>, 0},
    {"addBatchNode", method<&BatchNodeManager::addBatchNode, 0>, 2},
    {"getBatchNode", method<&BatchNodeManager::getBatchNode>, 1},
    {"removeBatchNodes", method<&BatchNodeManager::removeBatchNodes>, 1},
    {"setBatchNodeZOrder", method<&BatchNodeManager::setBatchNodeZOrder>, 2},
};
// Script names need not match native ones: getInstance calls sharedBatchNodeManager.
const FunctionEntry kBatchNodeManagerStatics[] = {
    {"getInstance", staticFunction<&BatchNodeManager::sharedBatchNodeManager>, 0},
    {"setBatchNodeAlphaTestValue", staticFunction<&BatchNodeManager::setBatchNodeAlphaTestValue>, 1},
    {"purgeBatchNodeManager", staticFunction<&BatchNodeManager::purgeBatchNodeManager>, 0},
};

// ---- ArmatureDataManager ----

ArmatureDataManager* makeDataManager() {
    auto* manager = new ArmatureDataManager();
    // Gives up the reference that new created, so this function owns nothing once it returns.
    // makeBatchNodeManager differs: it keeps ownership in its list.
    manager->autorelease();
    return manager;
}
// The three-path form: image, sprite-frame list, data file.
bool addFilePaths(JSContext* cx, unsigned argc, JS::Value* vp) {
    // Runs for calls with exactly three arguments, as chosen by the addArmatureFileInfo row below.
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ArmatureDataManager* self = thisNative<ArmatureDataManager>(cx, args);
    if (!self) return false;
    std::string paths[3];
    // All three texts are converted before the native call, so if the third has no text form
    // nothing has been added for the first two.
    if (!overloadTexts(cx, args, paths, 3)) return false;
    self->addArmatureFileInfo(paths[0], paths[1], paths[2]);
    args.rval().setUndefined();
    return true;
}
VORLAP_DECLARE_SIGNATURE(addFilePaths, "(string, string, string)");

// addArmatureFileInfo takes either three paths or one record; this wrapper fixes the record form
// so that methodOf can bind it.
void addFileRecord(ArmatureDataManager* self, ArmatureFileInfo* record) { self->addArmatureFileInfo(record); }

// The first row dispatches on argument count: three go to addFilePaths, one to addFileRecord, and
// two match neither form. The spelling getArmarureDatas follows the native method and is the name
// scripts must use.
const FunctionEntry kDataManagerMethods[] = {
    {"addArmatureFileInfo",
     methodOverloadByCount<ArmatureDataManager, ByCount<3, addFilePaths>, ByCount<1, methodOf<&addFileRecord>>>, 1},
    {"addDataFromXML", method<&ArmatureDataManager::addDataFromXML>, 1},
    {"addTextureDataFromXML", method<&ArmatureDataManager::addTextureDataFromXML>, 1},
    {"removeArmatureFile", method<&ArmatureDataManager::removeArmatureFile>, 1},
    {"removeAll", method<&ArmatureDataManager::removeAll>, 0},
    {"getArmatureData", method<&ArmatureDataManager::getArmatureData>, 1},
    {"getAnimationData", method<&ArmatureDataManager::getAnimationData>, 1},
    {"getTextureData", method<&ArmatureDataManager::getTextureData>, 1},
    {"getArmatureFileInfo", method<&ArmatureDataManager::getArmatureFileInfo>, 1},
    {"getArmarureDatas", method<&ArmatureDataManager::getArmarureDatas>, 0},
    {"getAnimationDatas", method<&ArmatureDataManager::getAnimationDatas>, 0},
    {"getTextureDatas", method<&ArmatureDataManager::getTextureDatas>, 0},
    {"init", method<&ArmatureDataManager::init>, 0},
};
// getInstance maps to sharedArmatureDataManager and returns the shared object, whereas new goes
// through makeDataManager and gives a different one each time.
const FunctionEntry kDataManagerStatics[] = {
    {"getInstance", staticFunction<&ArmatureDataManager::sharedArmatureDataManager>, 0},
    {"shutdown", staticFunction<&ArmatureDataManager::shutdown>, 0},
};

} // namespace

void forgetBatchNodeManager(void* manager) {
    // Without a current binding layer there is no binding to drop, so the call does nothing. The
    // manager is being destroyed at this point, so its address is only passed along and never
    // dereferenced here.
    if (BindingLayer* layer = BindingLayer::current()) layer->forget(manager);
}

// The engine's SpriteBatchNode class must be defined before this runs, since it is named as the
// parent below.
bool defineBatchNodeClass(JSContext* cx, JS::HandleObject ns) {
    return ClassBinder<BatchNode>("BatchNode", "armature")
               .parent<engine::SpriteBatchNode>()
               .constructor(constructor<BatchNode>)
               .methods(kBatchNodeMethods)
               .statics(kBatchNodeStatics)
               .define(cx, ns) != nullptr;
}

// Two classes in one chain: if ArmatureDataManager fails, BatchNodeManager is not attempted; if
// the second fails, the first stays defined on ns while the result is false.
bool defineManagerClasses(JSContext* cx, JS::HandleObject ns) {
    // Both constructors ignore script arguments, but ownership differs: the data manager is
    // reference-counted and gets the matching methods, the batch-node manager does not.
    return ClassBinder<ArmatureDataManager>("ArmatureDataManager", "armature")
               .constructor(plainConstructor<ArmatureDataManager, &makeDataManager>)
               .methods(kRefCountingMethods)
               .methods(kDataManagerMethods)
               .statics(kDataManagerStatics)
               .define(cx, ns) &&
           ClassBinder<BatchNodeManager>("BatchNodeManager", "armature")
               .constructor(plainConstructor<BatchNodeManager, &makeBatchNodeManager>)
               .methods(kBatchNodeManagerMethods)
               .statics(kBatchNodeManagerStatics)
               .define(cx, ns);
}

} // namespace Kelvra::KvArmature::script
