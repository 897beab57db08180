/*
 * Registers layers by name and gives each its own dictionary of batches, which getBatchNode fills
 * on demand. The calls share a current layer, its name and a dictionary in use, so what a batch
 * call acts on depends on the layer calls made before it. A layer has to be registered before
 * batches can be fetched or added, and it stays retained until it is removed or the manager is
 * destroyed.
 */
#include "armature/display/BatchNodeManager.h"

#include "armature/display/BatchNode.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>

namespace Kelvra::KvArmature {

BatchNodeManager* BatchNodeManager::m_sBatchNodeManager = nullptr;

namespace {
// Lives outside the manager, so it stays set across a purge and is told of later managers too.
BatchNodeManager::DestructionObserver g_destructionObserver = nullptr;
constexpr float kDefaultAlphaTestValue = 0.5f;
} // namespace

BatchNodeManager* BatchNodeManager::sharedBatchNodeManager() {
    if (!m_sBatchNodeManager) m_sBatchNodeManager = new BatchNodeManager();
    return m_sBatchNodeManager;
}

void BatchNodeManager::purgeBatchNodeManager() {
    BatchNodeManager* manager = m_sBatchNodeManager;
    // Cleared before the delete, so the pointer is already null while the destructor runs: an
    // observer that asked for the shared manager would get a new one, not the dying one.
    m_sBatchNodeManager = nullptr;
    delete manager;
}

void BatchNodeManager::setDestructionObserver(DestructionObserver observer) { g_destructionObserver = observer; }

void BatchNodeManager::setBatchNodeAlphaTestValue(float value) {
    // The cached program is rebuilt in place, so batches that already use it take the new
    // threshold as well.
    engine::GLProgram* program =
        engine::ShaderCache::sharedShaderCache()->programForKey(engine::ShaderCache::kPositionTextureColorAlphaTest);
    if (!program) return;
    if (!program->initWithVertexShaderByteArray(engine::shaders::kPositionTextureColorVert,
                                                engine::shaders::kPositionTextureColorAlphaTestFrag))
        return;
    // Attribute locations bound here take effect at the link, so they must come before it; uniform
    // locations can be looked up only after it.
    program->addAttribute(engine::GLProgram::kAttributeNamePosition, engine::gl::kVertexAttribPosition);
    program->addAttribute(engine::GLProgram::kAttributeNameColor, engine::gl::kVertexAttribColor);
    program->addAttribute(engine::GLProgram::kAttributeNameTexCoord, engine::gl::kVertexAttribTexCoords);
    if (!program->link()) return;
    program->updateUniforms();
    program->setUniformLocationWith1f(program->getUniformLocation(engine::GLProgram::kUniformNameAlphaThreshold),
                                      value);
}

// Constructing a manager rebuilds the alpha-test program, so this too needs a current GL context.
BatchNodeManager::BatchNodeManager() { setBatchNodeAlphaTestValue(kDefaultAlphaTestValue); }

BatchNodeManager::~BatchNodeManager() {
    // The observer runs first, while the layers and their batches are still registered.
    if (g_destructionObserver) g_destructionObserver(this);
    for (const _layer_simple& entry : m_layerList) entry.layer->removeAllChildrenWithCleanup(true);
    std::vector<_layer_simple> layers;
    // The list moves to a local, so m_layerList is already empty when the layers are released at
    // the end.
    layers.swap(m_layerList);
    if (m_layerBatchDics) {
        for (const std::string& name : m_layerBatchDics->allKeys())
            if (engine::Dictionary* batches = batchDictionary(name)) batches->removeAllObjects();
        m_layerBatchDics->release();
    }
    for (const _layer_simple& entry : layers) entry.layer->release();
}

engine::Dictionary* BatchNodeManager::batchDictionary(const std::string& layerName) const {
    return m_layerBatchDics ? dynamic_cast<engine::Dictionary*>(m_layerBatchDics->objectForKey(layerName)) : nullptr;
}

bool BatchNodeManager::initWithLayer(engine::Layer* layer, const std::string& name) {
    if (!m_layerBatchDics) m_layerBatchDics = new engine::Dictionary();
    if (!layer) return false;
    // The name is not looked at in this case: the current layer keeps the one it was registered
    // under.
    if (layer == m_currentLayer) return true;
    m_batchNodeDic = batchDictionary(name);
    if (m_batchNodeDic) return false;
    // Held while registered: a layer that went away unregistered would leave its batches dangling.
    layer->retain();
    m_currentLayer = layer;
    m_currentLayerName = name;
    m_layerList.push_back(_layer_simple{layer, name});
    engine::Dictionary* batches = engine::Dictionary::create();
    // This entry keeps the new dictionary alive once the autorelease pool drains; m_batchNodeDic
    // only borrows it.
    m_layerBatchDics->setObject(batches, name);
    m_batchNodeDic = batches;
    return true;
}

bool BatchNodeManager::selectLayer(const std::string& name) {
    for (const _layer_simple& entry : m_layerList) {
        if (entry.name != name) continue;
        m_currentLayer = entry.layer;
        m_currentLayerName = entry.name;
        return true;
    }
    return false;
}

BatchNode* BatchNodeManager::getBatchNode(const std::string& name) {
    if (!m_batchNodeDic || !m_currentLayer) {
        engine::log("BatchNodeManager: no layer is registered for the batch %s (initWithLayer first)", name.c_str());
        return nullptr;
    }
    // The name is both key and image path, so a batch stored earlier under this name is returned
    // without loading an image.
    if (auto* batch = dynamic_cast<BatchNode*>(m_batchNodeDic->objectForKey(name))) return batch;
    BatchNode* batch = BatchNode::create(name);
    if (!batch) return nullptr;
    addBatchNode(name, batch, 0);
    return batch;
}

void BatchNodeManager::addBatchNode(const std::string& name, BatchNode* batch, int zOrder) {
    if (!batch || !m_currentLayer || !m_batchNodeDic) return;
    // A batch already on the current layer is neither stored under the new name nor given the new
    // z-order.
    if (batch->getParent() == m_currentLayer) return;
    m_batchNodeDic->setObject(batch, name);
    m_currentLayer->addChild(batch, zOrder);
}

void BatchNodeManager::setBatchNodeZOrder(const std::string& name, int zOrder) {
    if (!m_batchNodeDic) return;
    if (auto* batch = dynamic_cast<BatchNode*>(m_batchNodeDic->objectForKey(name))) batch->storeZOrder(zOrder);
}

void BatchNodeManager::removeBatchNodes(const std::string& name) {
    engine::Dictionary* batches = batchDictionary(m_currentLayerName);
    if (!batches) return;
    if (auto* batch = dynamic_cast<BatchNode*>(batches->objectForKey(name))) {
        if (m_currentLayer) m_currentLayer->removeChild(batch, true);
    }
    batches->removeObjectForKey(name);
}

void BatchNodeManager::removeLayer(const std::string& name) {
    // Selecting first makes m_currentLayer the layer being removed, which the removeChild calls
    // below rely on.
    if (!selectLayer(name)) return;
    engine::Dictionary* batches = batchDictionary(name);
    if (!batches) return;
    // Walks a copy of the keys, so a change to the dictionary during the removals cannot disturb
    // the loop.
    for (const std::string& key : std::vector<std::string>(batches->allKeys())) {
        if (auto* batch = dynamic_cast<BatchNode*>(batches->objectForKey(key))) m_currentLayer->removeChild(batch, true);
    }
    batches->removeAllObjects();
    // Has to happen before the entry is removed, since that may free the dictionary this pointer
    // borrows.
    if (batches == m_batchNodeDic) m_batchNodeDic = nullptr;
    m_layerBatchDics->removeObjectForKey(name);

    auto found = std::find_if(m_layerList.begin(), m_layerList.end(),
                              [&](const _layer_simple& entry) { return entry.name == name; });
    // Read before erase invalidates the iterator; the release at the end still needs the pointer.
    engine::Layer* removed = found->layer;
    m_layerList.erase(found);
    // With A, B and C registered in that order, removing B makes C current along with its
    // dictionary, even if A was current before.
    if (!m_layerList.empty()) {
        m_currentLayer = m_layerList.back().layer;
        m_currentLayerName = m_layerList.back().name;
        m_batchNodeDic = batchDictionary(m_currentLayerName);
    } else {
        m_currentLayer = nullptr;
        m_batchNodeDic = nullptr;
    }
    // Balances the retain in initWithLayer, and comes last because the layer may be destroyed
    // here.
    removed->release();
}

} // namespace Kelvra::KvArmature
