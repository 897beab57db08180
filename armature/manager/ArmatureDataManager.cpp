/*
 * Holds named records in three dictionaries and the file records in a fourth, keyed by data-file
 * path. Registering a file stores its record, parses the data into the dictionaries and then loads
 * the sprite frames. Beside each of the three, a source map notes which file and which object
 * stand behind a name. Removing a file checks those notes, so entries that have since come from
 * elsewhere survive. The dictionaries and the source maps must therefore change together.
 */
#include "armature/manager/ArmatureDataManager.h"

#include "armature/datas/AnimationData.h"
#include "armature/datas/ArmatureData.h"
#include "armature/datas/ArmatureFileInfo.h"
#include "armature/datas/TextureData.h"
#include "engine/base/Dictionary.h"
#include "engine/nodes/SpriteFrameCache.h"

#include <algorithm>

namespace Kelvra::KvArmature {

ArmatureDataManager* ArmatureDataManager::m_sSharedArmatureDataManager = nullptr;

ArmatureDataManager* ArmatureDataManager::sharedArmatureDataManager() {
    if (!m_sSharedArmatureDataManager) {
        m_sSharedArmatureDataManager = new ArmatureDataManager();
        m_sSharedArmatureDataManager->init();
    }
    return m_sSharedArmatureDataManager;
}

void ArmatureDataManager::shutdown() {
    ArmatureDataManager* manager = m_sSharedArmatureDataManager;
    // Cleared before the release, so the static no longer points at the manager while its
    // destructor may be running.
    m_sSharedArmatureDataManager = nullptr;
    // Only the shared holder's reference goes: a script that retained the manager keeps a live one.
    engine::safeRelease(manager);
}

ArmatureDataManager::~ArmatureDataManager() {
    for (engine::Dictionary* registry : {m_armatureDatas, m_animationDatas, m_textureDatas, m_fileInfos})
        engine::safeRelease(registry);
}

bool ArmatureDataManager::init() {
    // Walks the addresses of the members, since the assignment has to reach the members themselves
    // and not copies of their pointers.
    for (engine::Dictionary** registry : {&m_armatureDatas, &m_animationDatas, &m_textureDatas, &m_fileInfos}) {
        if (!*registry) *registry = new engine::Dictionary();
    }
    return true;
}

ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    return m_armatureDatas ? dynamic_cast<ArmatureData*>(m_armatureDatas->objectForKey(name)) : nullptr;
}

AnimationData* ArmatureDataManager::getAnimationData(const std::string& name) const {
    return m_animationDatas ? dynamic_cast<AnimationData*>(m_animationDatas->objectForKey(name)) : nullptr;
}

TextureData* ArmatureDataManager::getTextureData(const std::string& name) const {
    return m_textureDatas ? dynamic_cast<TextureData*>(m_textureDatas->objectForKey(name)) : nullptr;
}

ArmatureFileInfo* ArmatureDataManager::getArmatureFileInfo(const std::string& armatureName) const {
    if (!m_fileInfos) return nullptr;
    // A linear search over the file records. The XML reader lists an armature name only in the
    // record of the file that registered it, so a later file repeating a registered name is not
    // the one found.
    for (const std::string& path : m_fileInfos->allKeys()) {
        auto* info = dynamic_cast<ArmatureFileInfo*>(m_fileInfos->objectForKey(path));
        if (info && std::find(info->armatureNames.begin(), info->armatureNames.end(), armatureName) !=
                        info->armatureNames.end())
            return info;
    }
    return nullptr;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& xmlPath) {
    if (!m_fileInfos || m_fileInfos->objectForKey(xmlPath)) return;
    ArmatureFileInfo* info = ArmatureFileInfo::create();
    info->imagePath = imagePath;
    info->plistPath = plistPath;
    info->xmlPath = xmlPath;
    addArmatureFileInfo(info);
}

void ArmatureDataManager::addArmatureFileInfo(ArmatureFileInfo* fileInfo) {
    if (!fileInfo || !m_fileInfos) return;
    // Held until both loads are done, so the record outlives any change to its dictionary entry,
    // including being stored again under its own path.
    fileInfo->retain();
    m_fileInfos->setObject(fileInfo, fileInfo->xmlPath);
    addDataFromXML(fileInfo);
    engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(fileInfo->plistPath,
                                                                                fileInfo->imagePath);
    fileInfo->release();
}

void ArmatureDataManager::removeArmatureFile(const std::string& xmlPath) {
    if (!m_fileInfos) return;
    auto* info = dynamic_cast<ArmatureFileInfo*>(m_fileInfos->objectForKey(xmlPath));
    if (!info) return;
    // Keeps the record, and with it the path string a caller may have passed straight from it,
    // valid until the dictionary entry is gone.
    info->retain();
    for (const std::string& name : info->armatureNames) removeFrom(m_armatureDatas, m_armatureSources, name, xmlPath);
    for (const std::string& name : info->animationNames)
        removeFrom(m_animationDatas, m_animationSources, name, xmlPath);
    for (const std::string& name : info->textureNames) removeFrom(m_textureDatas, m_textureSources, name, xmlPath);
    m_fileInfos->removeObjectForKey(xmlPath);
    info->release();
}

void ArmatureDataManager::removeAll() {
    for (engine::Dictionary* registry : {m_armatureDatas, m_animationDatas, m_textureDatas, m_fileInfos})
        if (registry) registry->removeAllObjects();
    // The notes hold bare pointers to records that may just have been freed; a stale one could
    // match a new object at the same address.
    for (Sources* sources : {&m_armatureSources, &m_animationSources, &m_textureSources}) sources->clear();
}

void ArmatureDataManager::registerFrom(engine::Dictionary* registry, Sources& sources, engine::Ref* record,
                                       const std::string& name, const std::string& xmlPath) {
    registry->setObject(record, name);
    // The last file to register a name owns it: if A and then B supply texture "arm", removing A
    // leaves B's entry, and removing B takes it out without bringing A's back.
    sources[name] = Source{xmlPath, record};
}

void ArmatureDataManager::removeFrom(engine::Dictionary* registry, Sources& sources, const std::string& name,
                                     const std::string& xmlPath) {
    auto it = sources.find(name);
    if (it == sources.end() || it->second.xmlPath != xmlPath) return;
    // An entry put under the name by other means has a different address and stays; the note is
    // dropped in both cases. A name listed twice in a file record finds no note the second time
    // and is passed over.
    if (registry->objectForKey(name) == it->second.record) registry->removeObjectForKey(name);
    sources.erase(it);
}

} // namespace Kelvra::KvArmature
