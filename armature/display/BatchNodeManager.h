#pragma once

#include <string>
#include <vector>

namespace engine {
class Dictionary;
class Layer;
} // namespace engine

namespace Kelvra::KvArmature {

class BatchNode;

// The registry of named layers and, per layer, of the named batches on it. A script registers a
// layer with initWithLayer before it creates armatures: armatures and bones take their batches
// from the current layer's dictionary, creating them there on first use.
class BatchNodeManager {
public:
    // The shared manager, made on first use (which sets the alpha-test threshold to 0.5).
    static BatchNodeManager* sharedBatchNodeManager();
    // Destroys the shared manager, if any: every registered layer loses all its children.
    static void purgeBatchNodeManager();
    // Rebuilds the alpha-test program and sets its threshold: vertex-z batches discard fragments
    // whose texture alpha is at most `value` (0 to 1). Needs a current GL context.
    static void setBatchNodeAlphaTestValue(float value);
    // Told of every manager as it is destroyed (the script glue drops its binding); null for none.
    using DestructionObserver = void (*)(BatchNodeManager* dying);
    static void setDestructionObserver(DestructionObserver observer);

    BatchNodeManager();
    virtual ~BatchNodeManager();
    BatchNodeManager(const BatchNodeManager&) = delete;
    BatchNodeManager& operator=(const BatchNodeManager&) = delete;

    // Registers `layer` under `name` and makes it current, with a new batch dictionary. True as
    // well when `layer` is current already. False for a name registered already: its dictionary
    // becomes the one in use, the current layer stays.
    virtual bool initWithLayer(engine::Layer* layer, const std::string& name);
    // Makes the first layer registered under `name` current; the dictionary in use stays. False
    // when no layer has that name.
    bool selectLayer(const std::string& name);
    // The batch of that name (an image path) in the dictionary in use, made from the image and
    // added to the current layer when missing. Null when the image cannot be loaded or no layer is
    // registered.
    BatchNode* getBatchNode(const std::string& name);
    // Stores `batch` under `name` in the dictionary in use and adds it to the current layer at
    // `zOrder`; nothing when the layer holds it already.
    void addBatchNode(const std::string& name, BatchNode* batch, int zOrder);
    // Stores a z-order on the batch of that name without re-sorting its layer (the next sort
    // shows it).
    void setBatchNodeZOrder(const std::string& name, int zOrder);
    // Takes the batch of that name off the current layer and out of the current layer's
    // dictionary.
    void removeBatchNodes(const std::string& name);
    // Unregisters a layer: its batches leave it, and the last registered of the remaining layers
    // becomes current.
    void removeLayer(const std::string& name);
    // The current layer; null when none is registered.
    engine::Layer* getCurrentLayer() const { return m_currentLayer; }
    // The current layer's name (that of the last removed one when none remains).
    const std::string& getCurrentLayerName() const { return m_currentLayerName; }

private:
    // A registered layer (retained while registered) and its name.
    struct _layer_simple {
        engine::Layer* layer;
        std::string name;
    };

    engine::Dictionary* batchDictionary(const std::string& layerName) const;

    engine::Dictionary* m_batchNodeDic = nullptr;   // the dictionary in use; owned by m_layerBatchDics
    engine::Dictionary* m_layerBatchDics = nullptr; // layer name to batch dictionary; owned
    engine::Layer* m_currentLayer = nullptr;
    std::string m_currentLayerName;
    std::vector<_layer_simple> m_layerList;

    static BatchNodeManager* m_sBatchNodeManager;
};

} // namespace Kelvra::KvArmature
