#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>

namespace engine {
class Dictionary;
}
namespace tinyxml2 {
class XMLElement;
}

namespace Kelvra::KvArmature {

class AnimationData;
class ArmatureData;
class ArmatureFileInfo;
class BoneData;
class ContourData;
class FrameData;
class MovementBoneData;
class MovementData;
class TextureData;

// The shared registry of armature, animation and texture data, and the reader of armature data
// files (XML, read through the crypt read: deciphered, then decompressed). A script registers a
// data file with its sprite-frame list and atlas image; armatures and bones look their data up
// here by name.
class ArmatureDataManager : public engine::Ref {
public:
    // The shared manager, created and initialised on first use.
    static ArmatureDataManager* sharedArmatureDataManager();
    // Gives up the shared manager (it goes unless a script still holds a reference); the next
    // sharedArmatureDataManager makes a new, empty one.
    static void shutdown();

    ArmatureDataManager() = default;
    ~ArmatureDataManager() override;
    // Creates the four registries; true. A manager has none before.
    virtual bool init();
    // Armature name to ArmatureData; null before init.
    virtual engine::Dictionary* getArmarureDatas() const { return m_armatureDatas; }
    // Animation name to AnimationData; null before init.
    virtual engine::Dictionary* getAnimationDatas() const { return m_animationDatas; }
    // Sub-texture name to TextureData; null before init.
    virtual engine::Dictionary* getTextureDatas() const { return m_textureDatas; }

    // The record of that name, or null.
    ArmatureData* getArmatureData(const std::string& name) const;
    AnimationData* getAnimationData(const std::string& name) const;
    TextureData* getTextureData(const std::string& name) const;
    // The file record whose armature names hold `armatureName`, or null.
    ArmatureFileInfo* getArmatureFileInfo(const std::string& armatureName) const;

    // Registers a data file once: a path registered already changes nothing.
    void addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath, const std::string& xmlPath);
    // Stores the record under its data-file path (replacing one), reads the file and has the
    // sprite-frame cache load the list with the atlas. Reads the file again when called again.
    void addArmatureFileInfo(ArmatureFileInfo* fileInfo);
    // Reads the record's data file into the registries, recording the names it registers.
    void addDataFromXML(ArmatureFileInfo* fileInfo);
    // Reads and walks the file's sub-textures without storing anything.
    void addTextureDataFromXML(const std::string& path);
    // Removes what the file registered and its record; its sprite frames stay in their cache.
    void removeArmatureFile(const std::string& xmlPath);
    // Empties the four registries.
    void removeAll();

private:
    void decodeArmature(const tinyxml2::XMLElement* armatureElement, ArmatureFileInfo* fileInfo);
    BoneData* decodeBone(const tinyxml2::XMLElement* boneElement, const tinyxml2::XMLElement* parentElement);
    void decodeBoneDisplay(const tinyxml2::XMLElement* displayElement, BoneData* bone);
    void decodeAnimation(const tinyxml2::XMLElement* animationElement, ArmatureFileInfo* fileInfo);
    void decodeMovement(const tinyxml2::XMLElement* movementElement, AnimationData* animation,
                        const ArmatureData* armature);
    MovementBoneData* decodeMovementBone(const tinyxml2::XMLElement* trackElement,
                                         const tinyxml2::XMLElement* parentTrackElement, const BoneData* bone);
    FrameData* decodeFrame(const tinyxml2::XMLElement* frameElement, const tinyxml2::XMLElement* parentFrameElement,
                           const BoneData* bone);
    TextureData* decodeTexture(const tinyxml2::XMLElement* textureElement, ArmatureFileInfo* fileInfo);
    ContourData* decodeContour(const tinyxml2::XMLElement* contourElement);

    // Which data file put the entry now registered under a name, so that removing a file takes out
    // only what still comes from it (a later file may have replaced a sub-texture).
    struct Source {
        std::string xmlPath;
        const engine::Ref* record; // compared only, never followed
    };
    using Sources = std::unordered_map<std::string, Source>;
    // Stores `record` under `name` in `registry` and notes that the file `xmlPath` put it there.
    static void registerFrom(engine::Dictionary* registry, Sources& sources, engine::Ref* record,
                             const std::string& name, const std::string& xmlPath);
    // Removes `name` from `registry` when the entry there is still the one the file put there.
    static void removeFrom(engine::Dictionary* registry, Sources& sources, const std::string& name,
                           const std::string& xmlPath);

    Sources m_armatureSources;
    Sources m_animationSources;
    Sources m_textureSources;
    engine::Dictionary* m_armatureDatas = nullptr;
    engine::Dictionary* m_animationDatas = nullptr;
    engine::Dictionary* m_textureDatas = nullptr;
    engine::Dictionary* m_fileInfos = nullptr;

    static ArmatureDataManager* m_sSharedArmatureDataManager;
};

} // namespace Kelvra::KvArmature
